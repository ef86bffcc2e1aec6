// A headless opening: the persistent object (curtain and sound manager) with tiny stand-in
// clips, then the opening scene, with the sound events of the trace recorded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/tween/tween_system.h"
#include "game/content/audio/clip_library.h"
#include "game/flow/persistent_object.h"
#include "game/flow/transition_screen.h"
#include "game/content/game_content/game_content.h"
#include "game/opening/opening_scene.h"
#include "game/opening/opening_scene_manager.h"

namespace moxel::testing {

struct SoundEvent {
  double t;  // schedule seconds
  std::string source, clip, action;
};

inline ClipLibrary TinyClips() {
  auto clip = [](const char* name) {
    return engine::AudioClip::Make(name, std::vector<float>(441, 0.1f), 44100);
  };
  ClipLibrary c;
  c.whoosh = clip("whoosh");
  c.openingMusic = clip("openingMusic");
  c.bearOpeningAnimation = clip("bearOpeningAnimation");
  c.magic = clip("magic");
  c.skinChange = clip("skinChange");
  c.takeOff = clip("takeOff");
  c.buttonPress = {clip("buttonPress")};
  return c;
}

struct OpeningScene {
  static constexpr float kFrame = 1.f / 60;
  engine::Engine e;
  ClipLibrary clips = TinyClips();
  OpeningSceneManager* director = nullptr;
  double t0 = 0;  // scaled clock when the schedule started
  std::vector<SoundEvent> sounds;
  int frames = 0;

  // store: settings written before the scene starts (as the start-up or menu scene left them).
  explicit OpeningScene(std::function<void(engine::Store&)> store = nullptr,
                        std::function<void(OpeningScene&)> beforeFirstFrame = nullptr) {
    // The library is this fixture's own; the content only borrows it.
    InstallGameContent(e, std::shared_ptr<const ClipLibrary>(std::shared_ptr<void>(), &clips));
    e.AddSystem(std::make_unique<engine::TweenSystem>(e));
    e.AddSystem(std::make_unique<engine::AnimationSystem>(e));
    e.AddSystem(std::make_unique<engine::AudioSystem>(e, engine::AudioBackend::Null));
    e.store.Write("PreviousSceneIsLogoScreen", 1);
    if (store) store(e.store);
    e.scenes.Register(0, "LogoScreen", [this](engine::Engine& en) { BuildPersistentObject(en, clips); });
    e.scenes.Register(1, "Opening", [this](engine::Engine& en) { BuildOpeningScene(en, clips); });
    e.scenes.Register(2, "Menu", [](engine::Engine& en) { en.CreateObject("Menu"); });
    e.trace.AddListener([this](const nlohmann::json& ev) {
      if (ev.value("ev", "") == "sound")
        sounds.push_back({Elapsed(), ev.value("source", ""), ev.value("clip", ""), ev.value("action", "")});
    });
    e.Boot(0);
    e.LoadSceneNow(1);
    director = e.Find("OpeningSceneManager")->GetComponent<OpeningSceneManager>();
    if (beforeFirstFrame) beforeFirstFrame(*this);
    Step();
    t0 = e.time.Now();
  }
  double Elapsed() const { return e.time.Now() - t0; }
  bool InOpening() const { return e.scenes.ActiveIndex() == 1; }
  void Step() {
    e.RunFrame(kFrame);
    ++frames;
  }
  // Runs frames until the schedule time t (or the scene is left), calling each after every frame.
  void RunTo(double t, const std::function<void()>& each = nullptr) {
    while (Elapsed() < t - 1e-6 && InOpening()) {
      Step();
      if (each) each();
    }
  }
  engine::GameObject& Obj(const std::string& name) const {
    engine::GameObject* o = e.Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  engine::Animation& Anim(const engine::Ref<engine::GameObject>& o) const {
    return *o->GetComponent<engine::Animation>();
  }
  TransitionScreen& Curtain() const { return *e.Find("Persistent_Obj")->GetComponent<TransitionScreen>(); }
  std::vector<SoundEvent> Sounds(const std::string& clip) const {
    std::vector<SoundEvent> out;
    for (auto& s : sounds)
      if (s.clip == clip) out.push_back(s);
    return out;
  }
};

}  // namespace moxel::testing
