// Game 4's pieces: the obstacle pair, the shaft's storeys, clouds, stars and
// planets, and the bear's two clips.
#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/core/prefab.h"
#include "engine/render/material.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace moxel {

struct Game04Tuning;

// Root "Obstacle Pair": the gap trigger and G04_ObstacleObjScript; children "Left Half" and
// "Right Half" (tag "Obstacle", solid), "Gap" (the marker with its tween) and "Stars".
engine::Prefab Game04ObstaclePair(const Game04Tuning& tuning);
// One storey (segmentHeight tall) of both walls; variant picks its colours and trim.
engine::Prefab Game04WallStorey(const Game04Tuning& tuning, int variant);
// Clouds low in the shaft, planets far behind it and a field of stars on the climbing frame.
void BuildGame04Sky(engine::Engine& engine, engine::GameObject& frame, const engine::MaterialPtr& stars);
engine::ClipPtr Game04FlyClip();
engine::ClipPtr Game04SadFaceClip();

}  // namespace moxel
