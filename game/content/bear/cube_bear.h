// The hero: a bear of some fifteen boxes with a face texture (normal and sad), its fur skins,
// and its animation clips. Every scene that shows the bear builds it with BuildCubeBear.
#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/prefab.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace moxel {

// Shared look of every bear of one engine: one fur material, so a skin change reaches all parts at
// once. It lives on the engine's GameContent.
struct BearLook {
  std::vector<engine::TexturePtr> skins;  // fur textures; the menu's skin button cycles them
  engine::MaterialPtr fur;                // main texture = the current skin
  engine::MaterialPtr muzzle;             // belly, snout, inner ears
  engine::MaterialPtr dark;               // nose, paws
  engine::TexturePtr face, sadFace;       // drawn on the head's front

  static BearLook Make();
  // The look of the engine's bears (GameContent).
  static BearLook& Of(const engine::Engine& engine);
};

struct BearOptions {
  bool withAudioSource = true;  // the bear's own source, traced as "bear"
  int skin = -1;                // -1: leave the fur material's current skin
};

// Builds the model under parent (or as a root). The returned object "CubeBear" carries an
// Animation with the clips "Idle", "Fly", "SadFace" and the menu and opening clips
// ("IntroNewGameAnimation", "IntroPlayerMovements", "OneHandStanding", "OpeningAnimation",
// "OpeningAnimationTransitionSadFace", "SadFaceFly", "SadFaceArmsLow"). The bear faces -z
// (towards a default camera); its feet stand on local y = -0.9, its head tops out near 1.1.
engine::GameObject& BuildCubeBear(engine::Engine& engine, engine::GameObject* parent,
                                  BearOptions options = {});

// Where "OneHandStanding" sets the paw of "Arm_R" down, in the bear's parent space (the bear's
// centre at the origin): on the ground under its feet, the body held level beside it.
constexpr engine::Vec3 kHandstandPaw{0.5f, -0.9f, 0};

// The engine's bear clip of that name (built on first use), or null.
engine::ClipPtr BearClip(const engine::Engine& engine, const std::string& name);

}  // namespace moxel
