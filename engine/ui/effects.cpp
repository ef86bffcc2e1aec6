/*
 * Effects rewrite the mesh in place: ApplyEffects hands it to each enabled effect in turn, and
 * Shadow and Outline both go through CopyBehind, with one offset or four. Since each works on
 * whatever the mesh already holds, an Outline followed by a Shadow makes 5 x 2 = 10 times the
 * vertices.
 */
#include "engine/ui/effects.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

void UiEffect::CopyBehind(UiMesh& mesh, const Vec2* offsets, size_t count) const {
  const size_t n = mesh.vertices.size(), ranges = mesh.ranges.size();
  if (n == 0) return;
  // The copies go first so that they draw behind: the originals move to the end in place, and
  // copy k fills the k-th block before them, with its ranges shifted likewise.
  mesh.vertices.resize(n * (count + 1));
  std::copy_backward(mesh.vertices.begin(), mesh.vertices.begin() + static_cast<long>(n),
                     mesh.vertices.end());
  mesh.ranges.resize(ranges * (count + 1));
  std::copy_backward(mesh.ranges.begin(), mesh.ranges.begin() + static_cast<long>(ranges), mesh.ranges.end());
  // With 6 vertices and 4 offsets the copies take 0 to 23 and the originals 24 to 29.
  const size_t originals = n * count, originalRanges = ranges * count;
  // Must come before the copy loop, which subtracts originals again to find each copy's start.
  for (size_t r = 0; r < ranges; ++r) mesh.ranges[originalRanges + r].first += originals;
  for (size_t k = 0; k < count; ++k) {
    for (size_t i = 0; i < n; ++i) {
      Vertex2D v = mesh.vertices[originals + i];
      v.position += offsets[k];
      // The copy loses the graphic's own colour; alpha 0.5 on a vertex at 0.8 gives 0.4.
      v.color = {color_.r, color_.g, color_.b, useGraphicAlpha_ ? color_.a * v.color.a : color_.a};
      mesh.vertices[k * n + i] = v;
    }
    for (size_t r = 0; r < ranges; ++r) {
      UiMesh::Range copy = mesh.ranges[originalRanges + r];
      copy.first = copy.first - originals + k * n;
      mesh.ranges[k * ranges + r] = copy;
    }
  }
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
