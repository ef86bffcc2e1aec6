#include "engine/ui/effects.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

void UiEffect::CopyBehind(UiMesh& mesh, const Vec2* offsets, size_t count) const {
  const size_t n = mesh.vertices.size(), ranges = mesh.ranges.size();
  if (n == 0) return;
  mesh.vertices.reserve(n * (count + 1));
  for (size_t k = 0; k < count; ++k) {
    for (size_t i = 0; i < n; ++i) {
      Vertex2D v = mesh.vertices[i];
      v.position += offsets[k];
      v.color = {color_.r, color_.g, color_.b, useGraphicAlpha_ ? color_.a * v.color.a : color_.a};
      mesh.vertices.push_back(v);
    }
    for (size_t r = 0; r < ranges; ++r) {
      UiMesh::Range copy = mesh.ranges[r];
      copy.first += n * (k + 1);
      mesh.ranges.push_back(copy);
    }
  }
  // The copies go first so that they draw behind; ranges shift with their vertices.
  std::rotate(mesh.vertices.begin(), mesh.vertices.begin() + static_cast<long>(n), mesh.vertices.end());
  std::rotate(mesh.ranges.begin(), mesh.ranges.begin() + static_cast<long>(ranges), mesh.ranges.end());
  const size_t total = mesh.vertices.size();
  for (UiMesh::Range& r : mesh.ranges) r.first = (r.first + total - n) % total;
}

void Shadow::ModifyMesh(UiMesh& mesh) const {
  const Vec2 offset = effectDistance();
  CopyBehind(mesh, &offset, 1);
}

void Outline::ModifyMesh(UiMesh& mesh) const {
  const Vec2 d = effectDistance();
  const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  CopyBehind(mesh, offsets, 4);
}

void ApplyEffects(const GameObject& object, UiMesh& mesh) {
  for (const auto& c : object.components())
    if (const auto* effect = dynamic_cast<const UiEffect*>(c.get()); effect && effect->enabled())
      effect->ModifyMesh(mesh);
}

}  // namespace engine
