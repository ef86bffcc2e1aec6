// Game 2's pieces: the parrot with its bubbles, the enemies' art and charge-up effect, the
// projectiles with their hit effect, the bubble's burst, and the night sky around them.
#pragma once

#include <memory>

#include "engine/anim/particle_system.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/render/texture.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace moxel {

// The two looks of an enemy and its shot.
struct Game02EnemyLook {
  engine::Color body, belly, shot, glow;
};

// The parrot's face, eyes closed and open (a transparent texture for the head's front).
engine::TexturePtr Game02ParrotFace(bool awake);

// The parrot "Parroto" (its model faces its own +z; the root is turned to face the camera) with
// the sleep bubble "Sleep Bubble" at its beak and the clip "ParrotoFly". The scene adds the
// behaviour and sets the face material, which the model's "Face" draws with.
engine::GameObject& BuildGame02Parrot(engine::Engine& engine, const engine::MaterialPtr& faceMaterial);
// The big translucent "Defense Bubble" of the given radius (tag "Target", a circle trigger).
engine::GameObject& BuildGame02DefenseBubble(engine::Engine& engine, float radius);
// An enemy's boxes under art, facing art's +z; wings flap ("EnemyFlap").
void BuildGame02EnemyArt(engine::Engine& engine, engine::GameObject& art, const Game02EnemyLook& look);
// The charge-up sparkles: a thin glitter that crackles up just before the shot; it lives for
// chargeSeconds + lifetime, which is the pause between shots.
engine::ParticleSystemDef Game02ChargeEffect(const Game02EnemyLook& look, float chargeSeconds);
inline constexpr float kGame02ChargeLifetime = 0.45f;
// A projectile: a spinning star of the look's shot colour, a box trigger and a kinematic body,
// its launch sound, the given speed and hit effect.
engine::Prefab Game02Projectile(const Game02EnemyLook& look, float size, float speed,
                                std::shared_ptr<engine::AudioClip> sound);
// Sparks where a projectile touched something; it removes itself.
engine::Prefab Game02HitEffect(engine::Color color);
// Droplets and a ring of foam where the bubble burst, played once it is gone.
engine::GameObject& BuildGame02BurstEffect(engine::Engine& engine, engine::GameObject& bubble);
// A faint ring of dots on the bear's circle.
void BuildGame02Orbit(engine::Engine& engine, float radius);
// Moon, stars and soft clouds far behind the play.
void BuildGame02Sky(engine::Engine& engine);

}  // namespace moxel
