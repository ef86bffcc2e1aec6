// The scenes' building block: a box with a flat-coloured material.
#pragma once

#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace moxel {

// A lit, opaque material of one colour (unlit or transparent on request).
engine::MaterialPtr FlatMaterial(engine::Color color, bool unlit = false, bool transparent = false);
// A box of the given size at a local position under parent, drawn with mat.
engine::GameObject& AddBox(engine::Engine& engine, const char* name, engine::GameObject* parent, engine::Vec3 pos,
                           engine::Vec3 size, const engine::MaterialPtr& mat);

}  // namespace moxel
