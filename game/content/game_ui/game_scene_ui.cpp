#include "game/content/game_ui/game_scene_ui.h"

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/content/game_ui/game_scene_ui_names.h"
#include "game/content/ui/ui_kit.h"
#include "game/flow/sound_manager.h"
#include "game/run/game_manager.h"

namespace moxel {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace colors = ui::colors;

namespace {

engine::Tween& Pop(GameObject& o, float from = 1.3f, float seconds = 0.3f) {
  auto def = engine::TweenDef::Scale({from, from, 1}, {1, 1, 1}, seconds);
  def.ease = engine::Ease::OutBack;
  def.playOnStart = false;
  def.useRealTime = true;
  return o.AddComponent<engine::Tween>(def);
}

engine::Tween& Pulse(GameObject& o, float to = 1.08f) {
  auto def = engine::TweenDef::Scale({1, 1, 1}, {to, to, 1}, 0.45f);
  def.ease = engine::Ease::InOutQuad;
  def.loops = -1;
  def.loopType = engine::LoopType::Yoyo;
  def.playOnStart = false;
  def.useRealTime = true;
  return o.AddComponent<engine::Tween>(def);
}

void Outlined(GameObject& text, Color color, float distance = 4) {
  text.AddComponent<engine::Outline>(color, Vec2(distance, -distance));
}

// Animates the tutorial's little hand by game: taps for most, a drag in game 3, a swipe in game 5.
void TutorialHand(engine::Engine& e, GameObject& panel) {
  GameObject& hand = ui::MakeIcon(e, "Hand", &panel, {0, -60}, 120, ui::Icon::Heart, Color::Hex(0xFFD2B0));
  (void)hand;
  auto tap = std::make_shared<engine::AnimationClip>("Tutorial_Tap", engine::WrapMode::Loop, 1.2f);
  tap->Scale("Hand", {{0, {1, 1, 1}}, {0.15f, {0.8f, 0.8f, 1}}, {0.3f, {1, 1, 1}}, {1.2f, {1, 1, 1}}});
  tap->Position("Hand", {{0, {0, -60, 0}}});
  auto drag = std::make_shared<engine::AnimationClip>("Tutorial_Drag", engine::WrapMode::Loop, 2.f);
  drag->Position("Hand", {{0, {-160, -60, 0}}, {1, {160, -60, 0}}, {2, {-160, -60, 0}}},
                 engine::Interpolation::Smooth);
  auto swipe = std::make_shared<engine::AnimationClip>("Tutorial_Swipe", engine::WrapMode::Loop, 1.2f);
  swipe->Position("Hand", {{0, {-120, -120, 0}}, {0.5f, {120, 20, 0}}, {1.2f, {120, 20, 0}}});
  auto& anim = panel.AddComponent<engine::Animation>();
  anim.useRealTime = true;
  anim.AddClip(tap);
  anim.AddClip(drag);
  anim.AddClip(swipe);
  auto& ctl = panel.AddComponent<engine::Animator>();
  ctl.AddState({.clip = "Tutorial_Drag", .parameter = "SceneBuildIndex", .value = 5});
  ctl.AddState({.clip = "Tutorial_Swipe", .parameter = "SceneBuildIndex", .value = 7});
  ctl.AddState({.clip = "Tutorial_Tap"});
}

}  // namespace

GameObject& BuildGameSceneUi(engine::Engine& e, GameObject& master, GameManager& gm,
                             const GameSceneUiOptions& opt) {
  engine::Ref<GameManager> m(&gm);
  auto dispatch = [m](GameObject& o) {
    if (m) m->GUI_ButtonAction(o);
  };
  auto pause = [m](GameObject& o) {
    if (m) m->Button_Pause(o);
  };
  GameObject& uiRoot = ui::MakeCanvas(e, ui_names::kUI, &master, 0, 0.5f);

  // The scene's tap control, under everything else.
  if (opt.onScreenPress || opt.onScreenRelease) {
    GameObject& area = ui::MakeTouchArea(e, ui_names::kTapControl, &uiRoot, opt.onScreenPress);
    area.GetComponent<engine::TouchArea>()->onRelease = opt.onScreenRelease;
  }

  // Play: the score, the best-score reminder, the pause button, the speed-up warning.
  GameObject& score =
      ui::MakeText(e, ui_names::kInGameScoreText, &uiRoot, {0, 500}, {600, 200}, "0", 170, Color::White());
  Outlined(score, Color::Hex(0x2A2040, 0.35f), 5);
  Pop(score, 1.35f, 0.25f);
  GameObject& reminder =
      ui::MakePanel(e, ui_names::kBestScoreReminder, &uiRoot, {245, 560}, {190, 80}, Color::White());
  ui::MakeIcon(e, "Crown", &reminder, {-55, 0}, 46, ui::Icon::Star, colors::kGold);
  ui::MakeText(e, "Reminder Text", &reminder, {25, 0}, {120, 70}, "0", 44, colors::kInk);
  Pop(reminder, 1.5f, 0.4f);
  ui::MakeButton(e, ui_names::kPauseButton, &uiRoot, {-290, 560}, {96, 96}, Color::Hex(0xFFFFFF, 0.35f),
                 ui::Icon::Pause, "", pause);
  GameObject& warning =
      ui::MakePanel(e, ui_names::kSpeedUpWarningObj, &uiRoot, {0, 324}, {360, 100}, colors::kPink);
  ui::MakeText(e, "Warning Text", &warning, {0, 0}, {340, 90}, "speed up!", 52, Color::White());
  {
    auto flash = std::make_shared<engine::AnimationClip>("SpeedUpWarning", engine::WrapMode::Once, 1.6f);
    flash->Scale(
        "",
        {{0, {0, 0, 1}}, {0.2f, {1.2f, 1.2f, 1}}, {0.35f, {1, 1, 1}}, {1.3f, {1, 1, 1}}, {1.6f, {0, 0, 1}}},
        engine::Interpolation::Smooth);
    auto& anim = warning.AddComponent<engine::Animation>();
    anim.useRealTime = true;
    anim.AddClip(flash);
    warning.AddComponent<engine::AudioSource>(engine::AudioSourceDef{.playOnAwake = true});
  }
  warning.SetActive(false);

  // Before the run: the ready screen, the tutorial and its button.
  GameObject& ready = ui::MakePanel(e, ui_names::kReadyObj, &uiRoot, {-500, 0}, {560, 420}, Color::White());
  ui::MakeText(e, "Game Title", &ready, {0, 120}, {520, 90}, opt.gameTitle, 58, opt.accent);
  ui::MakeText(e, "Ready Text", &ready, {0, 10}, {520, 110}, "ready?", 96, colors::kInk);
  ui::MakeText(e, "Start Hint", &ready, {0, -110}, {520, 70}, "tap to start", 40, colors::kSoftInk);
  GameObject& goal =
      ui::MakePanel(e, ui_names::kTutorialGoalPanel, &uiRoot, {0, -870}, {600, 150}, Color::White());
  ui::MakeText(e, "Goal Text", &goal, {0, 0}, {560, 130}, "", 48, colors::kInk);
  GameObject& tutorial =
      ui::MakePanel(e, ui_names::kTutorialPanel, &uiRoot, {0, 1500}, {600, 640}, Color::White());
  ui::MakeText(e, "Title Text", &tutorial, {0, 220}, {560, 120}, "", 50, opt.accent);
  ui::MakeButton(e, ui_names::kCloseTutorialPanelButton, &tutorial, {0, -240}, {300, 110}, opt.accent,
                 ui::Icon::Play, "got it", dispatch);
  TutorialHand(e, tutorial);
  ui::MakeButton(e, ui_names::kShowTutorialButton, &uiRoot, {0, -1200}, {320, 110}, colors::kBlue,
                 ui::Icon::Question, "how to play", dispatch, 36);

  // After the run: the results panel.
  GameObject& panel = ui::MakePanel(e, ui_names::kScorePanel, &uiRoot, {0, 1500}, {620, 780}, Color::White());
  ui::MakeText(e, "Results Title", &panel, {0, 315}, {560, 80}, "results", 54, colors::kSoftInk);
  GameObject& badge = ui::MakeButton(e, ui_names::kBestScoreButton, &panel, {0, 165}, {300, 190},
                                     colors::kGold, ui::Icon::None, "", nullptr);
  ui::MakeText(e, "Best Caption", &badge, {0, 50}, {280, 50}, "best", 38, Color::White());
  ui::MakeText(e, ui_names::kBestScoreText, &badge, {0, -20}, {280, 110}, "0", 96, Color::White());
  GameObject& record =
      ui::MakeText(e, ui_names::kNewRecordText, &badge, {0, 128}, {360, 60}, "", 44, colors::kPink);
  Outlined(record, Color::White(), 3);
  Pulse(badge, 1.06f);
  GameObject& totals = ui::MakeGroup(e, "Totals", &panel, {0, -40}, {560, 160});
  ui::MakeText(e, "Total Caption", &totals, {-140, 40}, {260, 50}, "total", 36, colors::kSoftInk);
  ui::MakeText(e, ui_names::kTotalScoreText, &totals, {-140, -20}, {260, 80}, "0", 64, colors::kInk);
  GameObject& credits = ui::MakeGroup(e, "Credits", &totals, {140, 0}, {260, 160});
  ui::MakeText(e, "Credit Caption", &credits, {0, 40}, {260, 50}, "credits", 36, colors::kSoftInk);
  ui::MakeText(e, ui_names::kCreditCountText, &credits, {0, -20}, {260, 80}, "0", 64, colors::kGreen);
  Pop(credits, 1.3f, 0.35f);
  ui::MakeButton(e, ui_names::kMenuButton, &panel, {-175, -265}, {170, 130}, colors::kBlue, ui::Icon::Home,
                 "", [m](GameObject& o) {
                   if (m) m->GUI_LoadMenu(o);
                 });
  ui::MakeButton(
      e, ui_names::kRestartButton, &panel, {80, -265}, {330, 130}, opt.accent, ui::Icon::Restart, "again",
      [m](GameObject& o) {
        if (m) m->GUI_RestartLevel(o);
      },
      46);
  ui::MakeButton(e, ui_names::kSetupButton, &panel, {245, 315}, {86, 86}, Color::Hex(0xC9C2D6),
                 ui::Icon::Gear, "", dispatch);

  GameObject& video = ui::MakeButton(e, ui_names::kVideoRewardButton, &uiRoot, {-120, -870}, {220, 120},
                                     colors::kGreen, ui::Icon::Video, "+25", dispatch, 40);
  Pulse(video);
  ui::MakeButton(
      e, ui_names::kShareScoreButton, &uiRoot, {120, -870}, {220, 120}, colors::kPink, ui::Icon::Share,
      "share",
      [m](GameObject& o) {
        if (m) m->GUI_ShareScore(o);
      },
      36);

  // The settings panel.
  GameObject& setup = ui::MakePanel(e, ui_names::kSetupPanel, &uiRoot, {0, 1500}, {600, 700}, Color::White());
  ui::MakeText(e, "Setup Title", &setup, {0, 270}, {500, 80}, "settings", 54, colors::kSoftInk);
  ui::MakeButton(e, ui_names::kCloseSetupButton, &setup, {240, 270}, {86, 86}, Color::Hex(0xC9C2D6),
                 ui::Icon::Close, "", dispatch);
  ui::MakeButton(e, ui_names::kAudioButton, &setup, {-130, 110}, {200, 170}, colors::kBlue, ui::Icon::Speaker,
                 "", dispatch);
  ui::MakeButton(e, ui_names::kMusicButton, &setup, {130, 110}, {200, 170}, colors::kPink, ui::Icon::Note, "",
                 dispatch);
  GameObject& gfx = ui::MakeButton(e, ui_names::kGraphicsButton, &setup, {0, -70}, {460, 120}, opt.accent,
                                   ui::Icon::Graphics, "quality", dispatch, 55);
  if (GameObject* label = gfx.FindChild("Label")) label->SetName(ui_names::kGraphicsText);
  ui::MakeButton(e, ui_names::kOnlineLeaderboardButton, &setup, {0, -220}, {460, 120}, colors::kGold,
                 ui::Icon::Trophy, "leaderboard", dispatch, 42);

  // The score picture: a touch area behind a tilted frame.
  GameObject& hide = e.CreateObject(ui_names::kHideScreenshotArea, &uiRoot);
  hide.AddComponent<engine::RectTransform>(Vec2(0, 0), true);
  hide.AddComponent<engine::Image>(engine::ImageDef{.color = Color::Hex(0x1A1430, 0.55f)});
  hide.AddComponent<engine::Button>(dispatch);
  hide.SetActive(false);
  GameObject& shot = ui::MakeGroup(e, ui_names::kScreenshotObj, &uiRoot, {0, 0}, {720, 1280});
  GameObject& frame = ui::MakeButton(e, ui_names::kScreenshotFrame, &shot, {120, -520}, {560, 660},
                                     Color::White(), ui::Icon::None, "", dispatch);
  GameObject& picture = e.CreateObject(ui_names::kScreenshotPicture, &frame);
  picture.transform().SetLocalPosition({0, 40, 0});
  picture.AddComponent<engine::RectTransform>(Vec2(500, 500));
  picture.AddComponent<engine::RawImage>(nullptr, Color::White(), false);
  ui::MakeText(e, "Share Hint", &frame, {0, -270}, {500, 70}, "tap to share", 38, colors::kSoftInk);
  frame.transform().SetLocalScale({0, 0, 0});

  // The pause overlay on top: a tap on it resumes.
  GameObject& pauseObj = e.CreateObject(ui_names::kPauseObj, &uiRoot);
  pauseObj.AddComponent<engine::RectTransform>(Vec2(0, 0), true);
  pauseObj.AddComponent<engine::Image>(engine::ImageDef{.color = Color::Hex(0x1A1430, 0.6f)});
  pauseObj.AddComponent<engine::Button>(pause);
  GameObject& pauseText =
      ui::MakeText(e, ui_names::kPauseText, &pauseObj, {0, 40}, {600, 300}, "||", 220, Color::White());
  (void)pauseText;
  ui::MakeText(e, "Pause Hint", &pauseObj, {0, -140}, {600, 80}, "tap to go on", 44,
               Color::Hex(0xFFFFFF, 0.8f));
  return uiRoot;
}

}  // namespace moxel
