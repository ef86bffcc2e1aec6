// The menu's sliding panels, its settings buttons, the press feedback and the bear's skins.
#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/ui_motion.h"
#include "game/config/game_config.h"
#include "game/flow/sound_manager.h"
#include "game/menu/main_menu.h"
#include "game/services/p_services.h"

namespace moxel {

using engine::GameObject;

void MainMenu::GUI_SwipePanel(GameObject& obj, float targetPosY, float speed) {
  // The target x is 0 for every panel, so only the height differs between open and closed. Real
  // time keeps the slide independent of the game's time scale.
  SlideStep(obj.transform(), {0, targetPosY}, speed * engine().time.RealDelta(), 0.5f);
}

void MainMenu::PlayButtonAnimation(GameObject& obj) {
  PlayPressFeedback(obj, sound.get());
}

// Only raises a flag; OnTick does the sliding. The names that lower the flags again begin with
// Panel_ and are handled in GUI_ButtonAction. A name outside these three gives press feedback and
// nothing more.
void MainMenu::GUI_Button_ShowPanel(GameObject& obj) {
  PlayButtonAnimation(obj);
  const std::string& name = obj.name();
  if (name == "Button_Leaderboard")
    showLeaderboardPanel = true;
  else if (name == "Button_GameList")
    showlGameListPanel = true;
  else if (name == "Button_Setup")
    showSetupPanel = true;
}

// Only the tint changes: white shows the sprite in its own colours, mid grey marks it as muted. An
// unset icon is ignored.
void MainMenu::SetIcon(const engine::Ref<GameObject>& icon, bool muted) {
  if (icon)
    if (auto* img = icon->GetComponent<engine::Image>())
      img->SetColor(muted ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::White());
}

// Brings the label and the resolution in line with graphicsMode, without saving it. Called from
// OnCreate and after each toggle. Any value but 0 counts as performance; the longer word gets the
// smaller size, 40 against 55.
void MainMenu::ApplyGraphicsMode() {
  auto& store = engine().store;
  if (graphicsMode != 0) {
    if (graphicsTxt) {
      graphicsTxt->SetText("performance");
      graphicsTxt->SetFontSize(40);
    }
    engine().screen.SetResolution(store.Read("LowScreenWidth"), store.Read("LowScreenHeight"), true);
  } else {
    if (graphicsTxt) {
      graphicsTxt->SetText("quality");
      graphicsTxt->SetFontSize(55);
    }
    engine().screen.SetResolution(store.Read("DefaultScreenWidth"), store.Read("DefaultScreenHeight"), true);
  }
}

// Dispatches by object name, so the names must match those given in BuildMenuScene letter for
// letter; an unknown name does nothing. The Panel_ names belong to the dims, and a sheet's close
// button sends its dim too.
void MainMenu::GUI_ButtonAction(GameObject& obj) {
  auto& store = engine().store;
  const GameConfig& links = GameConfig::Of(engine());
  const std::string& name = obj.name();
  if (name == "Panel_Leaderboard") {
    showLeaderboardPanel = false;
  } else if (name == "Panel_GameList") {
    showlGameListPanel = false;
  } else if (name == "Panel_Setup") {
    showSetupPanel = false;
  } else if (name == "Audio Button") {
    PlayButtonAnimation(obj);
    // Toggles between 0 and 1; any other stored value becomes 0.
    audioMute = audioMute == 0 ? 1 : 0;
    store.Write("AudioMute", audioMute);
    if (engine::AudioSource* fx = sound ? sound->effects() : nullptr)
      fx->SetVolume(audioMute == 1 ? 0.f : 1.f);
    SetIcon(audioButton, audioMute == 1);
    // Muting was heard through the feedback; unmuting is heard now.
    if (audioMute == 0 && sound) sound->PlayAudio(sound->Pick(sound->buttonPress));
  } else if (name == "Music Button") {
    PlayButtonAnimation(obj);
    musicMute = musicMute == 0 ? 1 : 0;
    store.Write("MusicMute", musicMute);
    if (engine::AudioSource* m = sound ? sound->music() : nullptr) m->SetVolume(musicMute == 1 ? 0.f : 1.f);
    SetIcon(musicButton, musicMute == 1);
  } else if (name == "NightMode Button") {
    PlayButtonAnimation(obj);
    nightMode = nightMode == 0 ? 1 : 0;
    store.Write("NightMode", nightMode);
    if (nightModeObj) nightModeObj->SetActive(nightMode == 1);
  } else if (name == "Graphics Button") {
    PlayButtonAnimation(obj);
    graphicsMode = graphicsMode == 0 ? 1 : 0;
    store.Write("GraphicsMode", graphicsMode);
    ApplyGraphicsMode();
  } else if (name == "Watch Opening Button") {
    // Scene 1 is the opening. LoadingLevel plays the press feedback itself, so it is not played
    // here as well.
    LoadingLevel(0, 0, 1, obj);
  } else if (name == "Credits Button") {
    OpenLink(links.creditsLink);
  } else if (name == "Online Leaderboard Button") {
    PlayButtonAnimation(obj);
    if (PServices* s = services()) s->ShowLeaderboardsUI();
  } else if (name == "SmallButton_Twitter") {
    PlayButtonAnimation(obj);
    // The link opens near the end of the press clip: a 0.4 s clip gives a wait of 0.25 s. The
    // sequence takes its own copy of the link, as it outlives this call.
    StartSequence(WaitForAnimationToLoadUrl(LinkWait(obj), links.socialLink));
  } else if (name == "SmallButton_Youtube") {
    PlayButtonAnimation(obj);
    StartSequence(WaitForAnimationToLoadUrl(LinkWait(obj), links.videoLink));
  } else if (name == "SmallButton_Reddit") {
    PlayButtonAnimation(obj);
    StartSequence(WaitForAnimationToLoadUrl(LinkWait(obj), links.forumLink));
  } else if (name == "SmallButton_Rate") {
    PlayButtonAnimation(obj);
    StartSequence(WaitForAnimationToRateApp(LinkWait(obj)));
  } else if (name == "Achievements Button") {
    PlayButtonAnimation(obj);
    if (PServices* s = services()) s->ShowAchievementsUI();
  } else if (name == "Quit Game Button") {
    PlayButtonAnimation(obj);
    Quit();
  }
}

void MainMenu::ChangeBearSkin() {
  if (skinChangeTweenEffect) skinChangeTweenEffect->Restart();
  if (skinChangeParticleEffect) {
    // A burst still running is stopped first, so each press gets a fresh one.
    if (skinChangeParticleEffect->IsPlaying()) skinChangeParticleEffect->Stop();
    skinChangeParticleEffect->Play();
  }
  if (sound) {
    sound->PlayAudio(sound->skinChange);
    sound->PlayAudio(sound->Pick(sound->buttonPress));
  }
  // The effects above play even with no skins, but the remainder below cannot be taken with a size
  // of 0.
  if (subTexture.empty()) return;
  // Wraps round: with five skins, 4 is followed by 0.
  currentSkin = (currentSkin + 1) % static_cast<int>(subTexture.size());
  if (playerMaterial) playerMaterial->mainTexture = subTexture[currentSkin];
  engine().store.Write("CurrentSkin", currentSkin);
}

}  // namespace moxel
