#include "game/common/hit_sparks.h"

#include <memory>

#include "engine/anim/animation.h"
#include "engine/anim/particle_system.h"
#include "engine/core/engine.h"
#include "game/common/destroy_self.h"

namespace moxel {

using engine::Color;
using engine::GameObject;

engine::Prefab HitSparks(Color color) {
  return engine::Prefab{[color](engine::Engine& e) -> GameObject& {
    GameObject& o = e.CreateObject("Hit Effect");
    // Fades to a transparent white, not to black: the sparks keep their colour as they go.
    o.AddComponent<engine::ParticleSystem>(
        engine::ParticleSystemDef{.duration = 0.3f,
                                  .looping = false,
                                  .lifetime = {0.4f, 0.8f},
                                  .startSpeed = {4, 9},
                                  .startSize = {0.25f, 0.5f},
                                  .startColor = color,
                                  .gravity = 12,
                                  .rateOverTime = 0,
                                  .bursts = {{0, 24}},
                                  .shape = engine::EmitShape::Sphere,
                                  .colorOverLife = {{0, Color::White()}, {1, Color::Hex(0xFFFFFF, 0)}}});
    // The animation's length is the object's age: DestroySelf removes it once played.
    auto life = std::make_shared<engine::AnimationClip>("HitLife", engine::WrapMode::Once, 0.8f);
    life->Scale("", {{0, {1, 1, 1}}, {0.8f, {1, 1, 1}}});
    o.AddComponent<engine::Animation>().AddClip(life);
    o.AddComponent<DestroySelf>();
    return o;
  }};
}

}  // namespace moxel
