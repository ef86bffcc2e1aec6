// A headless game for tests and benchmarks: the engine systems of a headless run and the clip
// library (built once per program).
#pragma once

#include <memory>

#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/config/game_config.h"
#include "game/content/audio/clip_library.h"

namespace moxel::testing {

inline void AddHeadlessSystems(engine::Engine& e) {
  GameConfig::Shared().Load(GameConfig::DefaultPath(), nullptr);
  e.AddSystem(std::make_unique<engine::UiSystem>(e));
  e.AddSystem(std::make_unique<engine::Physics2DSystem>(e));
  e.AddSystem(std::make_unique<engine::TweenSystem>(e));
  e.AddSystem(std::make_unique<engine::AnimationSystem>(e));
  e.AddSystem(std::make_unique<engine::AudioSystem>(e, engine::AudioBackend::Null));
  e.AddSystem(std::make_unique<engine::RenderSystem>(e, engine::RenderBackend::Null));
}

inline const ClipLibrary& SharedClips() {
  static const ClipLibrary clips = ClipLibrary::Build();
  return clips;
}

}  // namespace moxel::testing
