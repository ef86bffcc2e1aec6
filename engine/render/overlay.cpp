#include "engine/render/overlay.h"

namespace engine {

void Overlay::Clear() {
  // The vertex storage is kept for the next frame's batches.
  for (Batch2D& b : batches_) {
    b.vertices.clear();
    spare_.push_back(std::move(b.vertices));
  }
  batches_.clear();
}

Batch2D& Overlay::BatchFor(const Texture* texture) {
  if (batches_.empty() || batches_.back().texture != texture) {
    batches_.push_back(Batch2D{texture, {}});
    if (!spare_.empty()) {
      batches_.back().vertices = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  return batches_.back();
}

void Overlay::AddQuad(Vec2 tl, Vec2 br, const Color& color, const Texture* texture, Vec2 uvTl, Vec2 uvBr) {
  Batch2D& b = BatchFor(texture);
  const Vertex2D v0{tl, uvTl, color}, v1{{br.x, tl.y}, {uvBr.x, uvTl.y}, color}, v2{br, uvBr, color},
      v3{{tl.x, br.y}, {uvTl.x, uvBr.y}, color};
  b.vertices.insert(b.vertices.end(), {v0, v1, v2, v0, v2, v3});
}

void Overlay::AddTriangles(const Texture* texture, const std::vector<Vertex2D>& vertices) {
  Batch2D& b = BatchFor(texture);
  b.vertices.insert(b.vertices.end(), vertices.begin(), vertices.end());
}

}  // namespace engine
