/*
 * Builds the whole interface of a game scene in one pass: the play bar, the ready and tutorial
 * panels, the results card, the settings sheet, the score picture and the pause overlay. Nearly
 * all of it hangs under one canvas root in creation order, which is also the stacking order, so
 * moving a block changes what covers what. Presses go to the GameManager through small handlers
 * that pass the pressed object along. Tweens are attached here but not started, and several panels
 * are parked away from the centre, so showing and moving them is left to the run.
 */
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
#include "game/content/game_ui/readable_colors.h"
#include "game/content/game_ui/top_bar_layout.h"
#include "game/content/game_ui/ui_confetti.h"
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

// Attaches a scale tween that shrinks the object from an enlarged size back to 1. OutBack
// overshoots its goal, so the size dips slightly below 1 before it settles. It waits to be played
// and runs on real time, not game time.
engine::Tween& Pop(GameObject& o, float from = 1.3f, float seconds = 0.3f) {
  auto def = engine::TweenDef::Scale({from, from, 1}, {1, 1, 1}, seconds);
  def.ease = engine::Ease::OutBack;
  def.playOnStart = false;
  def.useRealTime = true;
  return o.AddComponent<engine::Tween>(def);
}

// Attaches an endless swell. Yoyo plays each pass back the other way, so one full beat takes 2 x
// 0.45 = 0.9 seconds. Like Pop, it does not start by itself.
engine::Tween& Pulse(GameObject& o, float to = 1.08f) {
  auto def = engine::TweenDef::Scale({1, 1, 1}, {to, to, 1}, 0.45f);
  def.ease = engine::Ease::InOutQuad;
  def.loops = -1;
  def.loopType = engine::LoopType::Yoyo;
  def.playOnStart = false;
  def.useRealTime = true;
  return o.AddComponent<engine::Tween>(def);
}

// A positive distance puts the outline's offset to the right and down, since y grows upward here.
void Outlined(GameObject& text, Color color, float distance = 4) {
  text.AddComponent<engine::Outline>(color, Vec2(distance, -distance));
}

// The results card's inks: dark on the white card, so that every text reads at 4.5:1 or better.
const Color kCardInk = Color::Hex(0x2A2040);
const Color kCardSoftInk = Color::Hex(0x6E6484);
const Color kRecordInk = Color::Hex(0xC2185B);
const Color kCreditInk = Color::Hex(0x23774A);
// Shared by the results card and the settings sheet; the child positions in both are fixed numbers
// chosen for this size, so a change here means moving them too.
const Vec2 kCardSize{620, 840};

// Makes a button and then fits its ink to the face colour with InkFor. Buttons made directly with
// MakeButton have to call InkFor themselves if they need it.
GameObject& CardButton(engine::Engine& e, const char* name, GameObject* parent, Vec2 pos, Vec2 size,
                       Color face, ui::Icon icon, const std::string& label, ui::Handler onClick,
                       float labelSize = 40) {
  GameObject& b =
      ui::MakeButton(e, name, parent, pos, size, face, icon, label, std::move(onClick), labelSize);
  ui::InkFor(b, face);
  return b;
}

// Animates the tutorial's little hand by game: taps for most, a drag in game 3, a swipe in game 5.
void TutorialHand(engine::Engine& e, GameObject& panel) {
  // A ring where the fingertip lands, then the hand itself (skin with a darker edge).
  ui::MakeIcon(e, "Tap Ring", &panel, {-22, 70}, 110, ui::Icon::Ring, Color::Hex(0x5AB0E8));
  // The clips below address this object and the ring by name, so a rename here must be made in
  // their tracks as well.
  GameObject& hand = ui::MakeIcon(e, "Hand", &panel, {0, -10}, 220, ui::Icon::Hand, Color::Hex(0xFFC9A0));
  hand.AddComponent<engine::Outline>(Color::Hex(0xB0705A), Vec2(3, -3));
  const Vec3 ringOff{0, 0, 1};  // scale 0: hidden
  // One press every 1.2 seconds: the hand shrinks to 0.86 and drops 14 units by 0.15 s, and is
  // back by 0.3 s. The ring spreads from 0.3 to 1.2 between 0.15 and 0.55 s, is gone at 0.6 s, and
  // the rest of the loop is a pause.
  auto tap = std::make_shared<engine::AnimationClip>("Tutorial_Tap", engine::WrapMode::Loop, 1.2f);
  tap->Scale("Hand", {{0, {1, 1, 1}}, {0.15f, {0.86f, 0.86f, 1}}, {0.3f, {1, 1, 1}}, {1.2f, {1, 1, 1}}});
  tap->Position("Hand", {{0, {0, -10, 0}}, {0.15f, {0, -24, 0}}, {0.3f, {0, -10, 0}}});
  tap->Scale(
      "Tap Ring",
      {{0, {0, 0, 1}}, {0.15f, {0.3f, 0.3f, 1}}, {0.55f, {1.2f, 1.2f, 1}}, {0.6f, ringOff}, {1.2f, ringOff}});
  // The hand travels 320 units to the right in one second and back in the next. The first and last
  // keys are equal, so the loop restarts without a jump.
  auto drag = std::make_shared<engine::AnimationClip>("Tutorial_Drag", engine::WrapMode::Loop, 2.f);
  drag->Position("Hand", {{0, {-160, -10, 0}}, {1, {160, -10, 0}}, {2, {-160, -10, 0}}},
                 engine::Interpolation::Smooth);
  // A single key holds the ring hidden for the whole clip; without it the ring would keep whatever
  // scale it had.
  drag->Scale("Tap Ring", {{0, ringOff}});
  // A quick stroke up to the right in 0.5 s, then the hand rests at its end for 0.7 s before the
  // loop puts it back at the start.
  auto swipe = std::make_shared<engine::AnimationClip>("Tutorial_Swipe", engine::WrapMode::Loop, 1.2f);
  swipe->Position("Hand", {{0, {-120, -70, 0}}, {0.5f, {120, 60, 0}}, {1.2f, {120, 60, 0}}});
  swipe->Scale("Tap Ring", {{0, ringOff}});
  auto& anim = panel.AddComponent<engine::Animation>();
  anim.useRealTime = true;
  anim.AddClip(tap);
  anim.AddClip(drag);
  anim.AddClip(swipe);
  auto& ctl = panel.AddComponent<engine::Animator>();
  // The values are scene build indices, not game numbers: the drag of game 3 has index 5, the
  // swipe of game 5 has index 7. Reordering the scenes means changing them. The last state names
  // no parameter and covers the remaining games.
  ctl.AddState({.clip = "Tutorial_Drag", .parameter = "SceneBuildIndex", .value = 5});
  ctl.AddState({.clip = "Tutorial_Swipe", .parameter = "SceneBuildIndex", .value = 7});
  ctl.AddState({.clip = "Tutorial_Tap"});
}

}  // namespace

// Creates every panel up front and returns the canvas root. It also gives the manager its confetti
// prefab and spawn point, so it has to run before a new record is celebrated. The handlers keep a
// Ref to the manager and test it on each press, so a press with an empty Ref does nothing.
GameObject& BuildGameSceneUi(engine::Engine& e, GameObject& master, GameManager& gm,
                             const GameSceneUiOptions& opt) {
  engine::Ref<GameManager> m(&gm);
  // One handler for many buttons: the pressed object is all it passes on, so GUI_ButtonAction has
  // to tell the buttons apart by it.
  auto dispatch = [m](GameObject& o) {
    if (m) m->GUI_ButtonAction(o);
  };
  // Serves both the pause button and the overlay that covers a paused game, so Button_Pause has to
  // handle both directions.
  auto pause = [m](GameObject& o) {
    if (m) m->Button_Pause(o);
  };
  GameObject& uiRoot = ui::MakeCanvas(e, ui_names::kUI, &master, 0, 0.5f);

  // The scene's tap control, under everything else.
  if (opt.onScreenPress || opt.onScreenRelease) {
    // Made when either handler is given, so the press handler may be empty. MakeTouchArea takes
    // only the press; the release is set on the component afterwards.
    GameObject& area = ui::MakeTouchArea(e, ui_names::kTapControl, &uiRoot, opt.onScreenPress);
    area.GetComponent<engine::TouchArea>()->onRelease = opt.onScreenRelease;
  }

  // Play: the top bar (score, best-score reminder, pause button) below the banner's strip, then
  // the speed-up warning.
  GameObject& topBar = ui::MakeGroup(e, ui_names::kTopBar, &uiRoot, {0, 0}, {0, 0});
  topBar.AddComponent<TopBarLayout>();
  GameObject& score =
      ui::MakeText(e, ui_names::kInGameScoreText, &topBar, {0, 500}, {600, 200}, "0", 170, Color::White());
  Outlined(score, Color::Hex(0x2A2040, 0.35f), 5);
  Pop(score, 1.35f, 0.25f);
  GameObject& reminder =
      ui::MakePanel(e, ui_names::kBestScoreReminder, &topBar, {245, 560}, {190, 80}, Color::White());
  ui::MakeIcon(e, "Crown", &reminder, {-55, 0}, 46, ui::Icon::Star, colors::kGold);
  ui::MakeText(e, "Reminder Text", &reminder, {25, 0}, {120, 70}, "0", 44, colors::kInk);
  Pop(reminder, 1.5f, 0.4f);
  // A deep, half-opaque face: it stands out over a pale sky as over a dark one.
  ui::MakeButton(e, ui_names::kPauseButton, &topBar, {-280, 560}, {104, 104}, Color::Hex(0x2A2040, 0.62f),
                 ui::Icon::Pause, "", pause);
  GameObject& warning =
      ui::MakePanel(e, ui_names::kSpeedUpWarningObj, &uiRoot, {0, 324}, {360, 100}, colors::kPink);
  ui::MakeText(e, "Warning Text", &warning, {0, 0}, {340, 90}, "speed up!", 52, Color::White());
  {
    // The empty path animates the object that carries the Animation. The sign grows past its size
    // to 1.2 at 0.2 s, settles at 1 by 0.35 s, holds until 1.3 s and shrinks to nothing at 1.6 s.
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
  // Switched off last, once its children and components are in place.
  warning.SetActive(false);

  // Before the run: the ready screen, the tutorial and its button.
  // The ready screen slides as a whole; its card sits low, above the tutorial button, so that the
  // bear stays in view while the run waits.
  GameObject& ready = ui::MakeGroup(e, ui_names::kReadyObj, &uiRoot, {-500, 0}, {560, 300});
  GameObject& card = ui::MakePanel(e, "Ready Card", &ready, {0, -292}, {560, 290}, Color::White());
  // A tap on the card starts the run like a tap anywhere: the scene's touch control hears it.
  if (GameObject* face = card.FindChild("Face"))
    if (auto* img = face->GetComponent<engine::Image>()) img->SetRaycastTarget(false);
  // The accent may be too pale for text on white, so it is darkened to a contrast of 4.5:1. The
  // tutorial's title uses the same ink.
  const Color titleInk = readable::DarkenedFor(opt.accent, Color::White(), 4.5f);
  ui::MakeText(e, "Game Title", &card, {0, 92}, {520, 70}, opt.gameTitle, 48, titleInk);
  ui::MakeText(e, "Ready Text", &card, {0, -2}, {520, 100}, "ready?", 90, kCardInk);
  ui::MakeText(e, "Start Hint", &card, {0, -92}, {520, 56}, "tap to start", 36, kCardSoftInk);
  GameObject& goal =
      ui::MakePanel(e, ui_names::kTutorialGoalPanel, &uiRoot, {0, -870}, {600, 150}, Color::White());
  // Left empty here, like the tutorial's title; the wording has to be set before the panel is
  // shown.
  ui::MakeText(e, "Goal Text", &goal, {0, 0}, {560, 130}, "", 48, kCardInk);
  GameObject& tutorial =
      ui::MakePanel(e, ui_names::kTutorialPanel, &uiRoot, {0, 1500}, {600, 640}, Color::White());
  ui::MakeText(e, "Title Text", &tutorial, {0, 228}, {560, 120}, "", 50, titleInk);
  CardButton(e, ui_names::kCloseTutorialPanelButton, &tutorial, {0, -245}, {300, 110}, opt.accent,
             ui::Icon::Play, "got it", dispatch);
  TutorialHand(e, tutorial);
  GameObject& howTo = ui::MakeButton(e, ui_names::kShowTutorialButton, &uiRoot, {0, -1200}, {320, 110},
                                     colors::kBlue, ui::Icon::Question, "how to play", dispatch, 36);
  ui::InkFor(howTo, colors::kBlue);

  // After the run: the results card. The run's own score comes first and large; the best score
  // sits on a gold badge with the record sign below it, in a place of its own.
  GameObject& panel = ui::MakePanel(e, ui_names::kScorePanel, &uiRoot, {0, 1500}, kCardSize, Color::White());
  ui::MakeText(e, "Results Title", &panel, {0, 362}, {400, 60}, "results", 40, kCardSoftInk);
  ui::MakeText(e, ui_names::kRunScoreText, &panel, {0, 245}, {560, 170}, "0", 150, kCardInk);
  // A button for its looks only: it has no handler, icon or label, and its texts are added as
  // children so that they swell with it.
  GameObject& badge = ui::MakeButton(e, ui_names::kBestScoreButton, &panel, {0, 72}, {320, 150},
                                     colors::kGold, ui::Icon::None, "", nullptr);
  ui::MakeText(e, "Best Caption", &badge, {0, 42}, {300, 44}, "best", 34, kCardInk);
  ui::MakeText(e, ui_names::kBestScoreText, &badge, {0, -18}, {300, 90}, "0", 80, kCardInk);
  // The badge's lower edge is 75 below its centre and this box starts at -108 + 28 = -80, so the
  // record sign clears the gold face by 5 units.
  ui::MakeText(e, ui_names::kNewRecordText, &badge, {0, -108}, {400, 56}, "", 42, kRecordInk);
  Pulse(badge, 1.06f);
  GameObject& totals = ui::MakeGroup(e, "Totals", &panel, {0, -150}, {560, 160});
  ui::MakeText(e, "Total Caption", &totals, {-140, 35}, {260, 50}, "total", 34, kCardSoftInk);
  ui::MakeText(e, ui_names::kTotalScoreText, &totals, {-140, -22}, {260, 80}, "0", 60, kCardInk);
  // A group of its own, so that the pop below scales the credits without the total beside them.
  GameObject& credits = ui::MakeGroup(e, "Credits", &totals, {140, 0}, {260, 160});
  ui::MakeText(e, "Credit Caption", &credits, {0, 35}, {260, 50}, "credits", 34, kCardSoftInk);
  ui::MakeText(e, ui_names::kCreditCountText, &credits, {0, -22}, {260, 80}, "0", 60, kCreditInk);
  Pop(credits, 1.3f, 0.35f);
  // Home and "again" with a finger's width between them.
  CardButton(e, ui_names::kMenuButton, &panel, {-190, -330}, {170, 120}, colors::kBlue, ui::Icon::Home, "",
             [m](GameObject& o) {
               if (m) m->GUI_LoadMenu(o);
             });
  // The home button ends at -190 + 85 = -105 and this one begins at 100 - 150 = -50, which leaves
  // 55 units between them.
  CardButton(
      e, ui_names::kRestartButton, &panel, {100, -330}, {300, 120}, opt.accent, ui::Icon::Restart, "again",
      [m](GameObject& o) {
        if (m) m->GUI_RestartLevel(o);
      },
      46);
  // Fits the card's corner: the right edge is at 250 + 48 = 298 of 310, the top edge at 362 + 48 =
  // 410 of 420.
  CardButton(e, ui_names::kSetupButton, &panel, {250, 362}, {96, 96}, Color::Hex(0xC9C2D6), ui::Icon::Gear,
             "", dispatch);

  // This button and the share button stand at the height of the tutorial's goal panel, y -870, and
  // would overlap it if both were shown there.
  GameObject& video = ui::MakeButton(e, ui_names::kVideoRewardButton, &uiRoot, {-120, -870}, {220, 120},
                                     colors::kGreen, ui::Icon::Video, "+25", dispatch, 40);
  ui::InkFor(video, colors::kGreen);
  Pulse(video);
  GameObject& share = ui::MakeButton(
      e, ui_names::kShareScoreButton, &uiRoot, {120, -870}, {220, 120}, colors::kPink, ui::Icon::Share,
      "share",
      [m](GameObject& o) {
        if (m) m->GUI_ShareScore(o);
      },
      36);
  ui::InkFor(share, colors::kPink);

  // The new-record confetti bursts from the badge in front of the card (the card sits at the
  // centre when the count runs).
  GameObject& spawn = ui::MakeGroup(e, ui_names::kConfettiSpawn, &uiRoot, {0, 72}, {0, 0});
  gm.particleSpawnPos = &spawn;
  gm.confettisParticle = UiConfettiPrefab();

  // The settings sheet: the card's own size, so that it lies exactly over it.
  GameObject& setup = ui::MakePanel(e, ui_names::kSetupPanel, &uiRoot, {0, 1500}, kCardSize, Color::White());
  ui::MakeText(e, "Setup Title", &setup, {0, 362}, {400, 60}, "settings", 40, kCardSoftInk);
  // Same place, size and colour as the gear on the results card, so with the sheet over the card
  // the close button lies exactly where the gear was.
  CardButton(e, ui_names::kCloseSetupButton, &setup, {250, 362}, {96, 96}, Color::Hex(0xC9C2D6),
             ui::Icon::Close, "", dispatch);
  ui::MakeButton(e, ui_names::kAudioButton, &setup, {-135, 180}, {220, 210}, colors::kBlue, ui::Icon::Speaker,
                 "", dispatch);
  ui::MakeButton(e, ui_names::kMusicButton, &setup, {135, 180}, {220, 210}, colors::kPink, ui::Icon::Note, "",
                 dispatch);
  GameObject& gfx = CardButton(e, ui_names::kGraphicsButton, &setup, {0, -45}, {490, 140}, opt.accent,
                               ui::Icon::Graphics, "quality", dispatch, 55);
  // CardButton names no label of its own, so the text gets a distinct name here, which tells it
  // from the "Label" of other buttons.
  if (GameObject* label = gfx.FindChild("Label")) label->SetName(ui_names::kGraphicsText);
  CardButton(e, ui_names::kOnlineLeaderboardButton, &setup, {0, -245}, {490, 140}, colors::kGold,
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
  // Starts without a texture; the picture has to be put in before the frame is shown.
  picture.AddComponent<engine::RawImage>(nullptr, Color::White(), false);
  ui::MakeText(e, "Share Hint", &frame, {0, -270}, {500, 70}, "tap to share", 38, colors::kSoftInk);
  // Scale 0 hides the frame with its picture and hint while the objects stay active; it has to be
  // scaled up to appear.
  frame.transform().SetLocalScale({0, 0, 0});

  // The pause overlay on top: a tap on it resumes.
  GameObject& pauseObj = e.CreateObject(ui_names::kPauseObj, &uiRoot);
  pauseObj.AddComponent<engine::RectTransform>(Vec2(0, 0), true);
  pauseObj.AddComponent<engine::Image>(engine::ImageDef{.color = Color::Hex(0x1A1430, 0.6f)});
  pauseObj.AddComponent<engine::Button>(pause);
  GameObject& pauseText =
      ui::MakeText(e, ui_names::kPauseText, &pauseObj, {0, 40}, {600, 300}, "||", 220, Color::White());
  (void)pauseText;
  ui::MakeText(e, ui_names::kPauseHint, &pauseObj, {0, -140}, {600, 80}, "tap to go on", 44,
               Color::Hex(0xFFFFFF, 0.8f));
  return uiRoot;
}

}  // namespace moxel
