// Game 5's pieces: the storm-cloud template of the ring, the bear's skeleton look and lightning
// hit effect, the bear's hover and shock clips, and the layered sky of depth-tinted clouds.
#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/core/prefab.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace moxel {

// The ring cloud: a trigger collider and G05_EnemyScript on the root, with its body and face, the
// grin, the core, the charge glow and the danger glow (with their tweens), the bolt and the burst.
engine::Prefab Game05Cloud();
// The skeleton look of the shock flashes, hidden, under parent (built to the bear's size).
engine::GameObject& BuildGame05Bones(engine::Engine& e, engine::GameObject& parent, float scale);
// Sparks and a ring of light around the bear when the bolt lands, hidden, under parent.
engine::GameObject& BuildGame05LightningHit(engine::Engine& e, engine::GameObject& parent);
// "G05_Fly" (hovering, a loop) and "G05_SadFace" (the shock, then drooping).
engine::ClipPtr Game05FlyClip();
engine::ClipPtr Game05SadFaceClip();
// Cloud banks behind the ring and a floor of cloud below, each box tinted by its depth.
void BuildGame05Sky(engine::Engine& e);

}  // namespace moxel
