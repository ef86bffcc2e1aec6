// Screen-space triangles drawn over the 3D view with alpha blending (the user interface, the
// stand-in ad overlays). Positions in display pixels, origin top left, y down.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

struct Vertex2D {
  Vec2 position;
  Vec2 uv;
  Color color;
};

// Consecutive triangles sharing one texture (null: plain colour). Batches draw in order.
struct Batch2D {
  const Texture* texture = nullptr;
  std::vector<Vertex2D> vertices;  // 3 per triangle
};

// A place in the overlay: before vertex `vertex` of batch `batch`.
struct OverlayMark {
  size_t batch = 0, vertex = 0;
};

class Overlay {
 public:
  void Clear();
  // Where the next vertex goes.
  OverlayMark End() const;
  // Drops everything from mark on (as if it had never been added).
  void Truncate(OverlayMark mark);
  // Adds a textured, tinted rectangle (corners in display pixels).
  void AddQuad(Vec2 topLeft, Vec2 bottomRight, const Color& color, const Texture* texture = nullptr,
               Vec2 uvTopLeft = {0, 0}, Vec2 uvBottomRight = {1, 1});
  // Adds arbitrary triangles.
  void AddTriangles(const Texture* texture, const std::vector<Vertex2D>& vertices);
  // Room for count more vertices drawn with texture, for the caller to fill; valid until the
  // next change of the overlay.
  Vertex2D* Extend(const Texture* texture, size_t count);
  // Vertices already added, for a source that rewrites its own in place.
  Vertex2D* VerticesAt(OverlayMark at) { return batches_[at.batch].vertices.data() + at.vertex; }
  const std::vector<Batch2D>& batches() const { return batches_; }

 private:
  Batch2D& BatchFor(const Texture* texture);
  std::vector<Batch2D> batches_;
  std::vector<std::vector<Vertex2D>> spare_;
};

}  // namespace engine

namespace engine {

// Fills part of the overlay each frame, in ascending order (the UI at 0, stand-in ad overlays
// above it). The render system calls every registered source just before it draws.
class OverlaySource {
 public:
  virtual ~OverlaySource() = default;
  virtual int OverlayOrder() const { return 0; }
  // True when filling only produces triangles and keeps no state a frame without a GPU would miss.
  virtual bool OverlayOnlyDrawn() const { return false; }
  virtual void FillOverlay(Overlay& overlay) = 0;
  // A source that keeps its triangles from frame to frame answers true: it is then called with
  // RefillOverlay instead, and when kept is true the overlay still ends with exactly what it
  // added last frame, for it to patch or truncate; otherwise it appends at the end.
  virtual bool KeepsOverlay() const { return false; }
  virtual void RefillOverlay(Overlay& overlay, bool kept) { FillOverlay(overlay); }
};

}  // namespace engine
