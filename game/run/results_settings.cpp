// The results screen's settings panel, restart and return to the menu.
#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/ui_motion.h"
#include "game/content/game_ui/game_scene_ui_names.h"
#include "game/flow/random_level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/flow/transition_screen.h"
#include "game/run/game_manager.h"
#include "game/services/p_services.h"

namespace moxel {

using engine::GameObject;

// Drives the settings panel on the results screen and the two ways out of that screen, restart and
// menu. SetupButtonRow turns a press into a change of the stored flags, the live sound or the
// resolution, while GUI_SwipeSetupPanel slides the panel towards the place showSetupPanel asks
// for, on real time so that a stopped clock doesn't hold it. Restart and menu both end in
// LoadingLevelDelay, and isLoadingLevel, set before that sequence starts, makes further presses
// return early.
void GameManager::GUI_SwipeSetupPanel() {
  if (!setupPanel) return;
  // The panel snaps only onto its shown place; hidden, it keeps approaching.
  SlideStep(setupPanel->transform(), showSetupPanel ? engine::Vec2(0, 0) : engine::Vec2(0, 1500),
            10 * engine().time.RealDelta(), showSetupPanel ? 0.01f : 0);
}

// Tints only the icon; the stored flag and the volume are the caller's to change. A null icon or
// one without an Image is skipped.
void GameManager::SetIcon(const engine::Ref<GameObject>& icon, bool muted) {
  if (icon)
    if (auto* img = icon->GetComponent<engine::Image>())
      img->SetColor(muted ? engine::Color::Grey() : engine::Color::White());
}

// Dispatches on the object's name, so a renamed button must keep matching its ui_names constant.
// Each switch reads its stored flag, writes the opposite and then applies it: with AudioMute at 0
// a press stores 1, sets the effects volume to 0 and greys the icon.
void GameManager::SetupButtonRow(GameObject& obj) {
  auto& store = engine().store;
  const std::string& name = obj.name();
  if (name == ui_names::kSetupButton) {
    if (showScreenshot || isLoadingLevel) return;
    showSetupPanel = true;
    PlayButtonAnimation(obj);
  } else if (name == ui_names::kCloseSetupButton) {
    showSetupPanel = false;
  } else if (name == ui_names::kOnlineLeaderboardButton) {
    if (auto* s = services()) {
      // Scores go out before the board opens, so the request to show it follows the latest report.
      s->AddScoreToLeaderboard();
      s->ShowLeaderboard();
    }
    PlayButtonAnimation(obj);
  } else if (name == ui_names::kAudioButton) {
    PlayButtonAnimation(obj);
    engine::AudioSource* fx = sound ? sound->effects() : nullptr;
    if (store.Read("AudioMute") == 0) {
      store.Write("AudioMute", 1);
      if (fx) fx->SetVolume(0);
      SetIcon(audioButton, true);
    } else {
      store.Write("AudioMute", 0);
      if (fx) fx->SetVolume(1);
      // Played after the volume is back at 1; any earlier and the click would be silent.
      if (sound) sound->PlayAudio(sound->Pick(sound->buttonPress));
      SetIcon(audioButton, false);
    }
  } else if (name == ui_names::kMusicButton) {
    PlayButtonAnimation(obj);
    engine::AudioSource* m = sound ? sound->music() : nullptr;
    if (store.Read("MusicMute") != 0) {
      store.Write("MusicMute", 0);
      if (m) {
        m->SetVolume(1);
        // A track that was merely silenced is still running and keeps its position; only a stopped
        // source needs a clip and a start.
        if (!m->IsPlaying()) {
          MusicPicker();
          m->Play();
        }
      }
      SetIcon(musicButton, false);
    } else {
      store.Write("MusicMute", 1);
      if (m) m->SetVolume(0);  // the track keeps running silently
      SetIcon(musicButton, true);
    }
  } else if (name == ui_names::kGraphicsButton) {
    PlayButtonAnimation(obj);
    if (store.Read("GraphicsMode") != 0) {
      store.Write("GraphicsMode", 0);
      if (graphicsTxt) {
        graphicsTxt->SetText("quality");
        graphicsTxt->SetFontSize(55);
      }
      StartSequence(ChangeResolution(store.Read("DefaultScreenWidth"), store.Read("DefaultScreenHeight")));
    } else {
      store.Write("GraphicsMode", 1);
      if (graphicsTxt) {
        graphicsTxt->SetText("performance");
        graphicsTxt->SetFontSize(40);
      }
      StartSequence(ChangeResolution(store.Read("LowScreenWidth"), store.Read("LowScreenHeight")));
    }
  }
}

// Switches the resolution with the clock stopped and the main camera off, waiting for the end of
// the frame first so the change doesn't land in the middle of one.
engine::Sequence GameManager::ChangeResolution(int width, int height) {
  engine().time.SetScale(0);
  engine::Camera* cam = engine::Camera::Main(engine());
  if (cam) cam->SetEnabled(false);
  co_await engine::EndOfFrame();
  engine().screen.SetResolution(width, height, true);
  if (cam) cam->SetEnabled(true);
  engine().time.SetScale(1);
  co_await engine::EndOfFrame();
}

void GameManager::GUI_RestartLevel(GameObject& obj) {
  if (showScreenshot || isLoadingLevel) return;
  isLoadingLevel = true;
  auto& store = engine().store;
  store.Write("PreviousSceneIsGame", 1);
  store.Write("PreviousSceneIsMenu", 0);
  // Restart reloads the active scene unless random play is on, in which case the random level
  // manager names the next one.
  int level = engine().scenes.ActiveIndex();
  if (store.Read("PlayRandomLevel") == 1)
    if (auto* r = randomLevels()) level = r->NextRandomLevel();
  StartSequence(LoadingLevelDelay(obj, level));
}

void GameManager::GUI_LoadMenu(GameObject& obj) {
  if (showScreenshot || isLoadingLevel) return;
  isLoadingLevel = isLoadingMenu = true;
  if (auto* anim = obj.GetComponent<engine::Animation>(); anim && anim->IsPlaying())
    anim->Stop("GUI_ButtonPress");
  if (auto* s = services()) s->HideBanner();
  // 2 is the build index under which RegisterScenes puts the menu.
  StartSequence(LoadingLevelDelay(obj, 2));
}

// Shared way out for restart and menu: reports scores, starts the transition, plays the press and
// loads once the button's clip has run. Without an Animation the length stays 0.
engine::Sequence GameManager::LoadingLevelDelay(GameObject& obj, int level) {
  if (auto* s = services()) s->AddScoreToLeaderboard();
  if (persistentObj) persistentObj->fsm.ChangeState(TransitionScreen::States::TransitionStart);
  auto& store = engine().store;
  if (store.Read("PreviousSceneIsOpening") == 1) store.Write("PreviousSceneIsOpening", 0);
  store.Write("PreviousSceneIsGame", 1);
  if (sound) sound->PlayAudio(sound->Pick(sound->buttonPress));
  float length = 0;
  if (auto* anim = obj.GetComponent<engine::Animation>()) {
    anim->Play("GUI_ButtonPress");
    length = anim->GetClipLength("GUI_ButtonPress");
  }
  co_await engine::Wait{length};
  auto load = engine().scenes.LoadSceneAsync(level);
  if (isLoadingMenu) isLoadingMenu = false;
  co_await load;
}

// Only assigns the clip; the caller starts it. The null in slot 0 lets the game number index
// directly, so game 4 gets music04, and 0 has already returned.
void GameManager::MusicPicker() {
  const int n = GameNumber();
  if (!n || !sound) return;
  SoundManager::Clip clips[] = {nullptr,        sound->music01, sound->music02, sound->music03,
                                sound->music04, sound->music05, sound->music06};
  if (auto* m = sound->music()) m->SetClip(clips[n]);
}

}  // namespace moxel
