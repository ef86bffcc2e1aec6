// The burst of sparks where the bear crashes, in the scene's own colour.
#pragma once

#include "engine/core/math.h"
#include "engine/core/prefab.h"

namespace moxel {

engine::Prefab HitSparks(engine::Color color);

}  // namespace moxel
