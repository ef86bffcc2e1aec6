/*
 * Makes flat-coloured boxes: FlatMaterial creates a new material on each call, and AddBox puts a
 * box mesh with the caller's material on a new object.
 */
#include "game/content/shapes/moxel_shapes.h"

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"

namespace moxel {

engine::MaterialPtr FlatMaterial(engine::Color color, bool unlit, bool transparent) {
  auto m = std::make_shared<engine::Material>();
  m->color = color;
  m->unlit = unlit;
  m->transparent = transparent;
  return m;
}

engine::GameObject& AddBox(engine::Engine& e, const char* name, engine::GameObject* parent, engine::Vec3 pos,
                           engine::Vec3 size, const engine::MaterialPtr& mat) {
  engine::GameObject& o = e.CreateObject(name, parent);
  o.transform().SetLocalPosition(pos);
  // The size goes into the mesh and not into the transform's scale, so children of the box aren't
  // stretched.
  o.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(size), mat);
  return o;
}

}  // namespace moxel
