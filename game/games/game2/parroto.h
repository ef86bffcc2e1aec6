// Game 2's sleeping parrot: its small sleep bubble pulses while the run lasts; when the run ends
// it wakes, flies off to its move target, and the defence bubble swells for a moment and bursts.
#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {
class Animation;
class AudioSource;
}  // namespace engine

namespace moxel {

class GameManager;

class Parroto : public engine::Behaviour {
 public:
  engine::TexturePtr sleepTexture, awakeTexture;      // authored
  engine::Ref<GameManager> gameManager;               // authored
  engine::MaterialPtr parrotoMaterial;                // authored: its main texture is swapped
  engine::Ref<engine::GameObject> parrotoMoveTarget;  // authored: where it flies at the end
  float flySpeed = 20;                                // authored: units per second
  engine::Ref<engine::GameObject> bubble;             // authored: the sleep bubble
  float inflateSpeed = 0.5f;                          // authored: scale units per second
  engine::Ref<engine::GameObject> defenseBubble;      // authored: the bubble that is defended

  void OnStart() override;
  void OnTick() override;

  bool Inflate() const { return inflate; }
  bool ExplosionSoundPlayed() const { return explosionSoundPlayed; }

 private:
  engine::Ref<engine::Animation> anim;
  float startBubbleScale = 0;
  bool inflate = false;  // false: growing, true: shrinking
  float timer = 0.06f;   // scaled seconds the defence bubble swells before it bursts
  bool explosionSoundPlayed = false;
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace moxel
