/*
 * Builds the frame's 2D triangles as a list of texture batches whose order is the drawing order.
 * Adding extends the last batch or starts another; clearing and truncating hand emptied vertex
 * buffers to a spare list that new batches draw from.
 */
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

OverlayMark Overlay::End() const {
  if (batches_.empty()) return {};
  return {batches_.size() - 1, batches_.back().vertices.size()};
}

void Overlay::Truncate(OverlayMark mark) {
  // A batch cut to nothing goes, as a fresh fill would not have started it.
  const size_t keep = mark.vertex > 0 ? mark.batch + 1 : mark.batch;
  while (batches_.size() > keep) {
    batches_.back().vertices.clear();
    spare_.push_back(std::move(batches_.back().vertices));
    batches_.pop_back();
  }
  if (mark.vertex > 0 && mark.batch < batches_.size()) batches_[mark.batch].vertices.resize(mark.vertex);
}

Batch2D& Overlay::BatchFor(const Texture* texture) {
  // Only the last batch is compared: joining an earlier one with the same texture would draw these
  // triangles beneath those added in between.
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

Vertex2D* Overlay::Extend(const Texture* texture, size_t count) {
  Batch2D& b = BatchFor(texture);
  // An index, since the resize may move the storage.
  const size_t first = b.vertices.size();
  b.vertices.resize(first + count);
  return b.vertices.data() + first;
}

}  // namespace engine
