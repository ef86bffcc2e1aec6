/*
 * Builds a mesh as one flat vertex list cut into runs of equal texture, where each append first
 * books its vertex count in the current run and then pushes exactly that many vertices.
 */
#include "engine/ui/graphic.h"

#include <cmath>

namespace engine {

UiMesh::Range& UiMesh::RangeFor(const Texture* texture, size_t adding) {
  // A new range takes vertices.size() as its start, so this must run before the vertices are
  // pushed. Textures A, A, B, A give three ranges, since only the last one is ever extended.
  if (ranges.empty() || ranges.back().texture != texture) ranges.push_back({texture, vertices.size(), 0});
  ranges.back().count += adding;
  return ranges.back();
}

void UiMesh::AddTriangle(const Texture* texture, const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
  RangeFor(texture, 3);
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
}

void UiMesh::AddQuad(const Texture* texture, Vec2 min, Vec2 max, Vec2 uvTl, Vec2 uvBr, const Color& color) {
  const Vertex2D tl{{min.x, max.y}, uvTl, color}, tr{{max.x, max.y}, {uvBr.x, uvTl.y}, color},
      br{{max.x, min.y}, uvBr, color}, bl{{min.x, min.y}, {uvTl.x, uvBr.y}, color};
  RangeFor(texture, 6);
  vertices.insert(vertices.end(), {tl, tr, br, tl, br, bl});
}

float UiMesh::Area() const {
  double area = 0;
  for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
    const Vec2 p = vertices[i].position, q = vertices[i + 1].position, r = vertices[i + 2].position;
    area += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5;
  }
  return static_cast<float>(area);
}

}  // namespace engine
