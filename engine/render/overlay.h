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

class Overlay {
 public:
  void Clear();
  // Adds a textured, tinted rectangle (corners in display pixels).
  void AddQuad(Vec2 topLeft, Vec2 bottomRight, const Color& color, const Texture* texture = nullptr,
               Vec2 uvTopLeft = {0, 0}, Vec2 uvBottomRight = {1, 1});
  // Adds arbitrary triangles.
  void AddTriangles(const Texture* texture, const std::vector<Vertex2D>& vertices);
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
};

}  // namespace engine
