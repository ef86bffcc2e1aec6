/*
 * Runs the menu while it is on screen: restores the player's saved state into the scene, then
 * moves the panels, the logo and the music volume a little each tick. OnCreate must come first,
 * since it finds the persistent object, icons and texts that the other methods use; OnStart then
 * opens the curtain and starts the music. Button handlers set show flags, which OnTick turns into
 * panel positions. A pressed card goes through GUI_LoadLevel to LoadingLevel, which latches
 * isLoadingLevel and blockButtons, saves what was chosen and starts the delayed scene load. During
 * that delay OnTick fades the music.
 */
#include "game/menu/main_menu.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_pages.h"
#include "engine/ui/text.h"
#include "game/common/camera_control.h"
#include "game/flow/random_level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/games/game_catalogue.h"
#include "game/flow/transition_screen.h"
#include "game/services/p_services.h"

namespace moxel {

using engine::GameObject;

namespace {

engine::Text* TextOn(engine::Engine& e, const char* name) {
  GameObject* o = e.Find(name);
  return o ? o->GetComponent<engine::Text>() : nullptr;
}

void SetNumber(engine::Text* text, int value) {
  if (text) text->SetText(std::to_string(value));
}

// The card of a page: 0 the random game, then the games by number.
std::string CardName(int page) {
  const GameInfo* game = GameByNumber(page);
  return page == 0 ? "Game_Random" : (game ? game->sceneName : "");
}

}  // namespace

// Looked up again on each call, and null when there is no persistent object or it lacks the
// component, so callers test the result.
PServices* MainMenu::services() const {
  return persistent_ ? persistent_->GetComponent<PServices>() : nullptr;
}

RandomLevelManager* MainMenu::randomLevels() const {
  return persistent_ ? persistent_->GetComponent<RandomLevelManager>() : nullptr;
}

GameObject* MainMenu::Card(int page) const {
  return page >= 0 && page <= 6 ? engine().Find(CardName(page)) : nullptr;
}

void MainMenu::OnCreate() {
  auto& store = engine().store;

  // 1. Tall displays give the canvas more height than width to match.
  aspectFixValue_ = store.Read("AspectRatioFix");
  GameObject* uiObj = gameObject().FindChild("UI");
  engine::CanvasScaler* scaler = uiObj ? uiObj->GetComponent<engine::CanvasScaler>() : nullptr;
  aspectRatioFix = aspectFixValue_ == 1 || aspectFixValue_ == 2;
  // Value 1 is paired with a match of 0.3 and value 2 with 0.18. BottomPanelShownY branches on the
  // same stored value, so a new value needs a case in both places.
  if (aspectRatioFix && scaler) scaler->SetMatchWidthOrHeight(aspectFixValue_ == 1 ? 0.3f : 0.18f);
  // The celebration canvas in front keeps the same units, so its burst sits on the card.
  if (GameObject* front = gameObject().FindChild("Celebration Canvas"))
    if (auto* frontScaler = front->GetComponent<engine::CanvasScaler>(); frontScaler && scaler)
      frontScaler->SetMatchWidthOrHeight(scaler->matchWidthOrHeight());

  // 2. Totals.
  totalScore = store.Read("TotalScore");
  SetNumber(TextOn(engine(), "Total Text"), totalScore);
  gameOverCount = store.Read("GameOverCount");
  creditCount = store.Read("CreditCount");
  SetNumber(TextOn(engine(), "CreditCount Text"), creditCount);

  // 3. Graphics quality.
  graphicsMode = store.Read("GraphicsMode");
  graphicsTxt = TextOn(engine(), "Graphics Text");
  // Needs graphicsMode and graphicsTxt, both set just above, because it writes the label as well
  // as the resolution.
  ApplyGraphicsMode();

  // 4. The persistent object and its night overlay.
  persistent_ = engine().Find("Persistent_Obj");
  if (persistent_) {
    persistentObj = persistent_->GetComponent<TransitionScreen>();
    sound = persistent_->GetComponent<SoundManager>();
    nightModeObj = persistent_->FindChild("NightMode Obj");
  }
  nightMode = store.Read("NightMode");
  if (nightModeObj) nightModeObj->SetActive(nightMode != 0);

  // 5. The three main panels wait above the screen.
  for (auto* panel : {&setupPanel, &gameListPanel, &leaderboardPanel})
    if (*panel) {
      (*panel)->SetActive(true);
      (*panel)->transform().SetLocalPosition({0, kPanelClosedY, 0});
    }

  // 6. The bear's skin. A stored index beyond the skins (an older install) falls back to the first.
  currentSkin = store.Read("CurrentSkin");
  if (currentSkin < 0 || currentSkin >= static_cast<int>(subTexture.size())) currentSkin = 0;
  // With no skins the range test above still leaves index 0, so the empty check is what keeps this
  // from indexing an empty list.
  if (playerMaterial && !subTexture.empty()) playerMaterial->mainTexture = subTexture[currentSkin];

  // 7. Sound settings and their icons.
  if (GameObject* a = engine().Find("Audio Button")) audioButton = a->FindChild("Icon");
  if (GameObject* m = engine().Find("Music Button")) musicButton = m->FindChild("Icon");
  audioMute = store.Read("AudioMute");
  if (engine::AudioSource* fx = sound ? sound->effects() : nullptr) fx->SetVolume(audioMute == 1 ? 0.f : 1.f);
  SetIcon(audioButton, audioMute == 1);
  musicMute = store.Read("MusicMute");
  if (engine::AudioSource* m = sound ? sound->music() : nullptr) m->SetVolume(musicMute == 1 ? 0.f : 1.f);
  SetIcon(musicButton, musicMute == 1);

  // 8. Purchases, then the score lines of the two open games, then prices.
  InitUnlockedLevels();
  bestScore01 = store.Read("BestScore01");
  bestScore02 = store.Read("BestScore02");
  SetNumber(TextOn(engine(), "BestScore_01"), bestScore01);
  SetNumber(TextOn(engine(), "BestScore_02"), bestScore02);
  InitNeededCredit();

  // 9. The menu's own music, started before the first frame tick.
  if (engine::AudioSource* m = sound ? sound->music() : nullptr) {
    m->Stop();
    m->SetClip(sound->menu01);
  }

  // 10.-11. The game list and the bear's entrance.
  if (GameObject* list = engine().Find("Game List Scroll Rect"))
    scrollScript = list->GetComponent<engine::ScrollPages>();
  auto* intro =
      cubeBearIntroController ? cubeBearIntroController->GetComponent<engine::Animation>() : nullptr;
  // Plays the entrance and starts a sequence that waits for the clip's own length before playing
  // IntroPlayerMovements. Capturing by reference is fine because the lambda is called only inside
  // OnCreate.
  auto playNewGameIntro = [&] {
    if (!intro) return;
    intro->Play("IntroNewGameAnimation");
    StartSequence(FirstTimePlayAnim(intro->GetClipLength("IntroNewGameAnimation")));
  };
  if (gameOverCount <= 0) {
    // The mode shown stays as applied above for this visit; the next visit starts in quality.
    store.Write("GraphicsMode", 0);
    playNewGameIntro();
    if (scrollScript) scrollScript->SetStartingPage(1);
  } else {
    if (store.Read("PreviousSceneIsOpening") != 0) {
      // The flag is used up here, so the next visit goes straight to IntroPlayerMovements unless
      // the flag is set again.
      store.Write("PreviousSceneIsOpening", 0);
      playNewGameIntro();
    } else if (intro) {
      intro->Play("IntroPlayerMovements");
    }
    lastPlayedLevel = store.Read("LastPlayedLevel");
    // Can be 0, the random card's page: the random game and the opening both save 0.
    if (scrollScript) scrollScript->SetStartingPage(lastPlayedLevel);
  }

  // 12. The available-credits panel.
  SetNumber(availableCreditText.get(), creditCount);
  if (availableCreditText) availableCreditsPanel = availableCreditText->gameObject().parent();
  newCreditCount = creditCount;

  if (GameObject* cam = engine().FindWithTag(engine::Camera::kMainCameraTag))
    mainCam = cam->GetComponent<CameraControl>();
}

void MainMenu::OnStart() {
  auto& store = engine().store;
  if (sound) {
    sound->bearObj = cubeBearParentObject;
    sound->ResetPitch();
  }
  if (store.Read("PreviousSceneIsGame") == 1) store.Write("PreviousSceneIsGame", 0);
  store.Write("PreviousSceneIsLogoScreen", 0);
  // Straight from the start-up screen nothing closed the curtain, so it stays as it is.
  if (persistentObj && persistentObj->fsm.Is(TransitionScreen::States::TransitionStart))
    persistentObj->fsm.ChangeState(TransitionScreen::States::TransitionEnd);
  if (sound) sound->PlayMusic(sound->menu01);
  if (PServices* s = services()) {
    s->LeaderboardInit();
    s->MenuAdLoader();
  }
  RateAppInit();
}

// The raised position of the bottom strips follows the canvas match chosen in OnCreate: -565
// normally, -624 for stored value 1 and -672 for value 2.
float MainMenu::BottomPanelShownY() const {
  if (!aspectRatioFix) return -565;
  return aspectFixValue_ == 1 ? -624 : -672;
}

// Every panel is given a target each tick, open or closed, so a flag flipped in mid-slide simply
// turns the panel round from where it is.
void MainMenu::OnTick() {
  auto slide = [this](engine::Ref<GameObject>& panel, float y) {
    if (panel) GUI_SwipePanel(*panel, y, kSlideSpeed);
  };
  const float bottomShown = BottomPanelShownY();
  if (showSetupPanel) {
    slide(setupPanel, kPanelOpenY);
    slide(quitPanel, bottomShown);
  } else {
    slide(setupPanel, kPanelClosedY);
    slide(quitPanel, kBottomPanelHiddenY);
  }
  if (showlGameListPanel) {
    slide(gameListPanel, kPanelOpenY);
    // Advances only while the list is shown, so closing the list pauses the countdown until it is
    // opened again.
    if (isCalculatingCredits) CreditsCalculation();
  } else {
    slide(gameListPanel, kPanelClosedY);
  }
  slide(availableCreditsPanel, showAvailableCreditsPanel() ? bottomShown : kBottomPanelHiddenY);
  if (showLeaderboardPanel) {
    slide(leaderboardPanel, kPanelOpenY);
    slide(achievementsPanel, bottomShown);
  } else {
    slide(achievementsPanel, kBottomPanelHiddenY);
    slide(leaderboardPanel, kPanelClosedY);
  }
  AdaptLogo();
  // Drops the volume by 2 per real second: from 1 to silence in 0.5 s, within the 0.8 s that
  // LoadingLevelDelay waits. The clamp keeps muted music at 0.
  if (isLoadingLevel)
    if (engine::AudioSource* m = sound ? sound->music() : nullptr)
      m->SetVolume(std::max(0.f, m->volume() - 2 * engine().time.RealDelta()));
}

void MainMenu::AdaptLogo() {
  if (!logo) return;
  // A share of the remaining distance: at 60 ticks a second f is 0.1, so a logo at y 8 heading for
  // 11 moves to 8.3, then 8.57, slowing as it nears the target.
  const float f = 6 * engine().time.Delta();
  engine::Transform& t = logo->transform();
  const bool panelOpen = showSetupPanel || showlGameListPanel || showLeaderboardPanel;
  const engine::Vec2 target = panelOpen ? engine::Vec2(0, 11) : engine::Vec2(0, 8);
  const float scale = panelOpen ? 0.7f : (aspectRatioFix ? 0.825f : 1.f);
  const engine::Vec3 p = t.position();
  const engine::Vec2 q = engine::Lerp(engine::Vec2(p.x, p.y), target, f);
  t.SetPosition({q.x, q.y, 0});
  t.SetLocalScale(engine::Lerp(t.localScale(), engine::Vec3(scale), f));
}

engine::Sequence MainMenu::FirstTimePlayAnim(float seconds) {
  co_await engine::Wait{seconds};
  // The bear may be gone by the end of the wait, so the reference is tested again rather than
  // carried over from OnCreate.
  if (cubeBearIntroController)
    if (auto* anim = cubeBearIntroController->GetComponent<engine::Animation>())
      anim->Play("IntroPlayerMovements");
}

void MainMenu::GUI_LoadLevel(GameObject& obj) {
  auto& store = engine().store;
  if (!isLoadingLevel && !blockButtons) {
    int page = -1;
    for (int i = 0; i <= 6; ++i)
      if (obj.name() == CardName(i)) page = i;
    // A card pressed while another page is current is scrolled to first; loading or unlocking goes
    // on without waiting for the scroll.
    if (page >= 0 && scrollScript && scrollScript->CurrentPage() != page) scrollScript->MoveToPage(page);
    if (page == 0) {
      RandomLevelManager* r = randomLevels();
      // The third argument is a scene number: a game's is its page plus 2, so the fallback 3 is
      // game 1.
      LoadingLevel(0, 1, r ? r->NextRandomLevel() : 3, obj);
    } else if (page == 1 || page == 2) {
      LoadingLevel(page, 0, page + 2, obj);
    } else if (page >= 3) {
      // Anything but 1 under the key counts as locked, and the press becomes a purchase attempt
      // instead of a load.
      if (store.Read(UnlockKey(page)) == 1)
        LoadingLevel(page, 0, page + 2, obj);
      else
        UnlockAttemp(UnlockKey(page), obj, page);
    }
  }
  store.Write("PreviousSceneIsMenu", 1);
  if (PServices* s = services()) s->DestroyInterstitial();
}

void MainMenu::LoadingLevel(int lastPlayed, int playRandomLevel, int levelNumber, GameObject& obj) {
  PlayButtonAnimation(obj);
  // The feedback above plays even for a press ignored here. GUI_LoadLevel has already tested the
  // same flags, but the opening button calls this method directly.
  if (isLoadingLevel || blockButtons) return;
  isLoadingLevel = blockButtons = true;
  if (persistentObj) persistentObj->fsm.ChangeState(TransitionScreen::States::TransitionStart);
  if (PServices* s = services()) s->RefreshInterstitial();
  auto& store = engine().store;
  // OnCreate reads this on the next visit to choose the game list's page.
  store.Write("LastPlayedLevel", lastPlayed);
  store.Write("PlayRandomLevel", playRandomLevel);
  StartSequence(LoadingLevelDelay(levelNumber));
}

engine::Sequence MainMenu::LoadingLevelDelay(int level) {
  if (persistentObj) persistentObj->fsm.ChangeState(TransitionScreen::States::TransitionStart);
  co_await engine::Wait{0.8f};
  co_await engine().scenes.LoadSceneAsync(level);
}

}  // namespace moxel
