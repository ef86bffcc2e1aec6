/*
 * Sets up a game scene's run and drives it from the ready screen through play and pause. OnCreate
 * binds the state handlers, copies stored scores into fields and finds the interface objects;
 * OnStart relies on those references to place panels, set labels and choose the music. After that
 * the current fsm state decides which handlers run. The ready state holds the time scale at 0
 * until a tap, pausing saves the scale and zeroes it, and resuming goes through a timed count that
 * ends in Play again.
 */
#include "game/run/game_manager.h"

#include <cassert>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/ui_system.h"
#include "game/content/game_ui/game_scene_ui_names.h"
#include "game/flow/random_level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/flow/transition_screen.h"
#include "game/services/p_services.h"

namespace moxel {

using engine::GameObject;

GameManager::GameManager() = default;

// "Game_03" has seven characters, matches the prefix and gives '3' - '0' = 3. "Game_07" and
// "Game_10" both give 0, which callers take to mean that no per-game values apply.
int GameManager::GameNumber() const {
  const std::string& s = engine().scenes.ActiveName();
  if (s.size() == 7 && s.compare(0, 6, "Game_0") == 0 && s[6] >= '1' && s[6] <= '6') return s[6] - '0';
  return 0;
}

// Slot 0 is a null filler, so game n indexes the table directly. The result points at this
// object's own member, so writing through it changes the field; a number outside 1 to 6 gives null
// and must be tested for.
int* GameManager::BestField(int game) {
  int* f[] = {nullptr, &bestScore01, &bestScore02, &bestScore03, &bestScore04, &bestScore05, &bestScore06};
  return game >= 1 && game <= 6 ? f[game] : nullptr;
}

int* GameManager::GameOverField(int game) {
  int* f[] = {nullptr, &gameOver01, &gameOver02, &gameOver03, &gameOver04, &gameOver05, &gameOver06};
  return game >= 1 && game <= 6 ? f[game] : nullptr;
}

// Looked up on every call and null when the persistent object or the component is absent, so
// callers test the result each time.
PServices* GameManager::services() const {
  GameObject* p = engine().Find("Persistent_Obj");
  return p ? p->GetComponent<PServices>() : nullptr;
}

RandomLevelManager* GameManager::randomLevels() const {
  GameObject* p = engine().Find("Persistent_Obj");
  return p ? p->GetComponent<RandomLevelManager>() : nullptr;
}

namespace {
// The interface is the skeleton's (BuildGameSceneUi): a missing part is a scene fault, caught in
// debug builds; release builds carry on without it.
engine::Text* TextOn(engine::Engine& e, const char* name) {
  GameObject* o = e.Find(name);
  engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
  assert(text && "the game-scene interface lacks a text the run manager needs");
  return text;
}
// Searches below the interface root, where TextOn asks the engine by name; a missing root also
// gives null.
GameObject* UnderUi(const engine::Ref<GameObject>& ui, const char* name) {
  GameObject* o = ui ? ui->FindDescendant(name) : nullptr;
  assert(o && "the game-scene interface lacks an object the run manager needs");
  return o;
}
void PlaceLocal(const engine::Ref<GameObject>& o, float x, float y) {
  if (o) o->transform().SetLocalPosition({x, y, 0});
}
}  // namespace

void GameManager::OnCreate() {
  auto& store = engine().store;
  // 1. State drivers; their enter handlers run at once.
  fsm.Bind(States::Init, {.enter = [this] { Init_Enter(); },
                          .update = [this] { Init_Update(); },
                          .exit = [this] { Init_Exit(); }});
  fsm.Bind(States::Play, {.enter = [this] { Play_Enter(); },
                          .update = [this] { Play_Update(); },
                          .exit = [this] { Play_Exit(); }});
  fsm.Bind(States::Pause, {.enter = [this] { Pause_Enter(); }, .exit = [this] { Pause_Exit(); }});
  fsm.Bind(States::GameOver,
           {.enter = [this] { GameOver_Enter(); }, .update = [this] { GameOver_Update(); }});
  speedManager.Bind(SpeedManager::Default,
                    {.enter = [this] { Default_Enter(); }, .exit = [this] { Default_Exit(); }});
  speedManager.Bind(SpeedManager::IncreaseSpeed, {.enter = [this] { IncreaseSpeed_Enter(); },
                                                  .update = [this] { IncreaseSpeed_Update(); }});
  speedManager.Bind(SpeedManager::BackToNormalSpeed, {.enter = [this] { BackToNormalSpeed_Enter(); },
                                                      .update = [this] { BackToNormalSpeed_Update(); }});
  // Starting a driver runs its enter handler right here, before the references below are filled
  // in. Init_Enter therefore touches the engine's time and no interface object; keep it that way
  // or move the start to the end.
  fsm.Start(States::Init);
  speedManager.Start(SpeedManager::Default);

  // 2. The persistent object.
  GameObject* persistent = engine().Find("Persistent_Obj");
  persistentObj = persistent->GetComponent<TransitionScreen>();
  sound = persistent->GetComponent<SoundManager>();

  // 3. Score texts.
  ingameCurrentScoreText = TextOn(engine(), ui_names::kInGameScoreText);
  bestScoreText = TextOn(engine(), ui_names::kBestScoreText);
  creditCountText = TextOn(engine(), ui_names::kCreditCountText);
  totalScoreText = TextOn(engine(), ui_names::kTotalScoreText);

  // 4. Per-game values.
  if (const int n = GameNumber()) {
    const std::string num = "0" + std::to_string(n);
    // The record as it stood before this run. Results compare against this copy, while the
    // matching bestScore field is counted up on screen.
    previousBestScore = store.Read("BestScore" + num);
    if (auto* r = randomLevels()) r->currentLevel = n + 2;
    // With three or fewer stored game overs the tutorial button slides in at once. From the fourth
    // on, the flag keeps its default of true and the button waits for ShowTutorialButtonDelay.
    if (store.Read("GameOver" + num) <= 3) showTutorialButtonDelay = false;
  }

  // 5. Stored scores and counters.
  for (int n = 1; n <= 6; ++n) {
    // The loop stays within 1 to 6, the range for which BestField and GameOverField return a real
    // pointer, so both are dereferenced untested.
    const std::string num = "0" + std::to_string(n);
    *BestField(n) = store.Read("BestScore" + num);
    *GameOverField(n) = store.Read("GameOver" + num);
  }
  totalScore = store.Read("TotalScore");
  gameOverCount = store.Read("GameOverCount");
  creditCount = store.Read("CreditCount");

  // 6. The user interface.
  uiObj = gameObject().FindChild(ui_names::kUI);
  scorePanel = UnderUi(uiObj, ui_names::kScorePanel);
  setupPanel = UnderUi(uiObj, ui_names::kSetupPanel);
  graphicsTxt = TextOn(engine(), ui_names::kGraphicsText);
  readyObj = UnderUi(uiObj, ui_names::kReadyObj);
  showTutorialButton = UnderUi(uiObj, ui_names::kShowTutorialButton);
  tutorialPanel = UnderUi(uiObj, ui_names::kTutorialPanel);
  tutorialGoalPanel = UnderUi(uiObj, ui_names::kTutorialGoalPanel);
  bestScoreReminderObj = UnderUi(uiObj, ui_names::kBestScoreReminder);
  pauseObj = UnderUi(uiObj, ui_names::kPauseObj);
  pauseButton = UnderUi(uiObj, ui_names::kPauseButton);
  if (GameObject* a = engine().Find(ui_names::kAudioButton)) audioButton = a->FindChild("Icon");
  if (GameObject* m = engine().Find(ui_names::kMusicButton)) musicButton = m->FindChild("Icon");
  videoRewardButton = UnderUi(uiObj, ui_names::kVideoRewardButton);
  shareScoreButton = UnderUi(uiObj, ui_names::kShareScoreButton);
  hideScreenshotArea = UnderUi(uiObj, ui_names::kHideScreenshotArea);
  speedUpWarningObj = UnderUi(uiObj, ui_names::kSpeedUpWarningObj);
  if (scorePanel) bestScoreButton = scorePanel->FindDescendant(ui_names::kBestScoreButton);
  if (tutorialPanel)
    if (auto* anim = tutorialPanel->GetComponentInChildren<engine::Animator>(true))
      anim->SetInteger("SceneBuildIndex", engine().scenes.ActiveIndex());

  // 7. Night overlay.
  nightModeObj = persistent->FindChild("NightMode Obj");
  nightMode = store.Read("NightMode");
  if (nightModeObj) nightModeObj->SetActive(nightMode != 0);

  // 8. Tall displays.
  const int fix = store.Read("AspectRatioFix");
  // Values 1 and 2 are treated alike here. GUI_SwipeReadyPanel and ShowResults read the same
  // setting for their own target heights, so a new value has to be handled in all three places.
  if (fix == 1 || fix == 2) {
    if (uiObj)
      if (auto* scaler = uiObj->GetComponent<engine::CanvasScaler>()) scaler->SetMatchWidthOrHeight(0);
    // Only the height changes; the authored x is read back and kept.
    if (pauseButton) PlaceLocal(pauseButton, pauseButton->transform().localPosition().x, 640);
    if (bestScoreReminderObj)
      PlaceLocal(bestScoreReminderObj, bestScoreReminderObj->transform().localPosition().x, 660);
  }

  // 9. The score picture.
  if (GameObject* cam = engine().Find("ScreenshotCamera")) {
    screenshotCam = cam->GetComponent<engine::Camera>();
    if (auto* mesh = cam->GetComponentInChildren<engine::TextMesh>(true); mesh && mesh->fontSize() != 0)
      mesh->SetFontSize(0);
  }
  screenshotObj = UnderUi(uiObj, ui_names::kScreenshotObj);
  if (screenshotObj)
    if (GameObject* frame = screenshotObj->FindDescendant(ui_names::kScreenshotFrame))
      screenshotPicture = frame->FindDescendant(ui_names::kScreenshotPicture);
}

void GameManager::OnStart() {
  auto& store = engine().store;
  // 1. The score text's pop starts settled.
  if (ingameCurrentScoreText)
    if (auto* tw = ingameCurrentScoreText->gameObject().GetComponent<engine::Tween>()) tw->Complete();
  // 2. Labels.
  if (graphicsTxt) {
    // The longer word gets the smaller font size.
    const bool performance = store.Read("GraphicsMode") != 0;
    graphicsTxt->SetText(performance ? "performance" : "quality");
    graphicsTxt->SetFontSize(performance ? 40 : 55);
  }
  SetTutorialTitle();
  // 3. Music volume and setting icons.
  const bool musicMuted = store.Read("MusicMute") == 1;
  // Muting sets the volume to 0 and doesn't stop the source.
  if (auto* m = sound ? sound->music() : nullptr) m->SetVolume(musicMuted ? 0.f : 1.f);
  auto tint = [](const engine::Ref<GameObject>& icon, bool muted) {
    if (icon)
      if (auto* img = icon->GetComponent<engine::Image>())
        img->SetColor(muted ? engine::Color::Grey() : engine::Color::White());
  };
  tint(musicButton, musicMuted);
  tint(audioButton, store.Read("AudioMute") == 1);
  // 4. Music choice: a new game gets its own track; a restart keeps the running one, quieter.
  if (auto* m = sound ? sound->music() : nullptr) {
    // Init_Exit tests the same two flags and starts the track when the ready screen ends, so the
    // two conditions have to stay in step.
    if (store.Read("PlayRandomLevel") == 1 || store.Read("PreviousSceneIsMenu") == 1) {
      m->Stop();
      MusicPicker();
    } else if (store.Read("MusicMute") == 0) {
      // GameOver_Update fades to the same 0.35 before a restart, so the music carries on at one
      // level across the load. Init_Exit raises it to 1 when play begins.
      m->SetVolume(0.35f);
    }
  }
  // 5. Start positions.
  PlaceLocal(scorePanel, 0, 1500);
  // These numbers are shared with GUI_SwipeReadyPanel: it treats y 1500 and -870 as the parked
  // places of the tutorial and goal panels, so both count as at rest from the start. The ready
  // object begins at x -500 and is slid to 0 there.
  PlaceLocal(readyObj, -500, 0);
  PlaceLocal(showTutorialButton, 0, -1200);
  PlaceLocal(tutorialPanel, 0, 1500);
  PlaceLocal(tutorialGoalPanel, 0, -870);
  PlaceLocal(setupPanel, 0, 1500);
  PlaceLocal(videoRewardButton, -120, -870);
  PlaceLocal(shareScoreButton, 120, -870);
  // 6. Pause label and the best-score reminder.
  if (pauseObj)
    if (GameObject* t = pauseObj->FindChild(ui_names::kPauseText)) pauseTxt = t->GetComponent<engine::Text>();
  if (bestScoreReminderObj)
    if (auto* t = bestScoreReminderObj->GetComponentInChildren<engine::Text>(true))
      t->SetText(std::to_string(previousBestScore));
  // 7, 8. Pause overlay off; open the curtain.
  if (pauseObj) pauseObj->SetActive(false);
  if (pauseButton) pauseButton->SetActive(true);
  if (persistentObj) persistentObj->fsm.ChangeState(TransitionScreen::States::TransitionEnd);
  // 9. Results hidden; the picture's camera off; the picture frame shrunk and tilted.
  if (scorePanel) scorePanel->SetActive(false);
  if (setupPanel) setupPanel->SetActive(false);
  if (screenshotCam && screenshotCam->enabled()) screenshotCam->gameObject().SetActive(false);
  if (screenshotObj)
    if (GameObject* frame = screenshotObj->FindDescendant(ui_names::kScreenshotFrame)) {
      if (frame->transform().localScale() != engine::Vec3(0)) frame->transform().SetLocalScale({0, 0, 0});
      frame->transform().SetLocalEulerAngles({0, 0, static_cast<float>(engine().random.Range(-15, 15))});
    }
  // 10. This game's leaderboard and the banner.
  if (auto* s = services()) {
    s->LeaderboardInit();
    s->ShowBanner();
  }
}

// The argument is ignored, so either direction of the event pauses a run in Play. Other states are
// left alone, and coming back doesn't resume by itself: that takes Button_Pause.
void GameManager::OnAppPause(bool) {
  if (fsm.Is(States::Play)) fsm.ChangeState(States::Pause);
}

void GameManager::Init_Enter() {
  // Saves the physics step as it is before play starts.
  defaultFixedTimeScale = engine().time.PhysicsStep();
  engine().time.SetScale(0);
}

// The panel moves first, so the tap is judged against this frame's position. A tap starts the run
// if no interface element is selected, the tutorial is closed and the ready object is within 1
// unit of the centre; coming from -500, taps during most of the slide are ignored. Without a
// UiSystem nothing counts as selected.
void GameManager::Init_Update() {
  GUI_SwipeReadyPanel();
  auto* ui = engine().GetSystem<engine::UiSystem>();
  const bool pressSelectedNothing = !ui || ui->CurrentSelected() == nullptr;
  if (engine().input.PointerPressed() && pressSelectedNothing && !showTutorialPanel && readyObj &&
      std::abs(readyObj->transform().localPosition().x) <= 1.f)
    fsm.ChangeState(States::Play);
}

void GameManager::Init_Exit() {
  if (auto* s = services()) s->HideBanner();
  // Undoes the 0 from Init_Enter; without this, play would begin frozen.
  engine().time.SetScale(1);
  // The ready screen serves one run: nothing here builds these four objects again, so Init is not
  // a state to return to.
  for (auto* o : {&readyObj, &tutorialPanel, &tutorialGoalPanel, &showTutorialButton})
    if (*o) engine().Destroy(**o);
  auto& store = engine().store;
  if (store.Read("MusicMute") == 0)
    if (auto* m = sound ? sound->music() : nullptr) {
      if (m->volume() != 1.f) m->SetVolume(1);
      // After a plain restart OnStart has left the track running, so raising the volume is enough.
      if (store.Read("PlayRandomLevel") == 1 || store.Read("PreviousSceneIsMenu") == 1) m->Play();
    }
}

void GameManager::Play_Enter() {
  // Runs at the start and again on each resume, because Pause_Enter hands the timeout back to the
  // system setting.
  engine().time.SetSleepTimeout(engine::Time::kNeverSleep);
}

void GameManager::Pause_Enter() {
  if (auto* s = services()) s->ShowBanner();
  engine().time.SetSleepTimeout(engine::Time::kSystemSetting);
  if (pauseObj) pauseObj->SetActive(true);
  if (pauseButton) pauseButton->SetActive(false);
  if (engine().store.Read("MusicMute") == 0)
    if (auto* m = sound ? sound->music() : nullptr) m->SetVolume(0.15f);
  // Must come before the scale is zeroed. A run paused at 1.2 resumes at 1.2; with the two lines
  // swapped, 0 would be saved and the run would stay frozen after the count.
  timescaleBeforePause = engine().time.Scale();
  engine().time.SetScale(0);
}

void GameManager::Pause_Exit() {
  if (pauseObj) pauseObj->SetActive(false);
  if (pauseButton) pauseButton->SetActive(true);
  engine().time.SetScale(timescaleBeforePause);
  if (engine().store.Read("MusicMute") == 0)
    if (auto* m = sound ? sound->music() : nullptr) m->SetVolume(1);
}

// One handler serves both directions. Pausing takes effect at once, while resuming only starts the
// count; in the ready and game-over states a press does nothing.
void GameManager::Button_Pause(GameObject&) {
  if (fsm.Is(States::Play)) {
    fsm.ChangeState(States::Pause);
  } else if (fsm.Is(States::Pause)) {
    StartSequence(Unpause());
  }
}

engine::Sequence GameManager::Unpause() {
  if (auto* s = services()) s->HideBanner();
  engine::Image* overlay = pauseObj ? pauseObj->GetComponent<engine::Image>() : nullptr;
  // Keeps taps off the overlay during the count, since every press accepted in Pause would start
  // another Unpause sequence.
  if (overlay) overlay->SetRaycastTarget(false);
  // While the count runs, a tap does nothing: the hint to tap goes away with it.
  engine::Ref<GameObject> hint = pauseObj ? pauseObj->FindChild(ui_names::kPauseHint) : nullptr;
  if (hint) hint->SetActive(false);
  for (const char* label : {"3", "2", "1"}) {
    if (pauseTxt) pauseTxt->SetText(label);
    // Real time is needed because the state is still Pause and the time scale still 0. Three
    // labels of one second each put the return to Play three seconds after the tap.
    co_await engine::WaitReal{1.f};
  }
  // A run that ended meanwhile stays over.
  if (fsm.Is(States::Pause)) fsm.ChangeState(States::Play);
  // Pause_Exit has already hidden the overlay; these lines restore its label, tap target and hint
  // for the next pause.
  if (pauseTxt) pauseTxt->SetText("||");
  if (overlay) overlay->SetRaycastTarget(true);
  if (hint) hint->SetActive(true);
}

}  // namespace moxel
