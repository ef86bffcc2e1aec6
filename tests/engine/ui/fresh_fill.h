// The interface drawn from scratch, and a check of the kept overlay against it: for tests of the
// overlay the UI system keeps from frame to frame, in the engine's scenes and in the game's.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/overlay.h"
#include "engine/ui/ui.h"

namespace engine::uitest {

inline bool Same(const Vertex2D& a, const Vertex2D& b) {
  return a.position == b.position && a.uv == b.uv && a.color == b.color;
}

// Batch by batch, vertex by vertex; the message names the first difference.
inline ::testing::AssertionResult SameOverlay(const Overlay& got, const Overlay& want) {
  if (got.batches().size() != want.batches().size())
    return ::testing::AssertionFailure()
           << got.batches().size() << " batches, a fresh fill has " << want.batches().size();
  for (size_t b = 0; b < got.batches().size(); ++b) {
    const Batch2D& g = got.batches()[b];
    const Batch2D& w = want.batches()[b];
    if (g.texture != w.texture)
      return ::testing::AssertionFailure() << "batch " << b << " has another texture";
    if (g.vertices.size() != w.vertices.size())
      return ::testing::AssertionFailure() << "batch " << b << " has " << g.vertices.size()
                                           << " vertices, a fresh fill " << w.vertices.size();
    for (size_t i = 0; i < g.vertices.size(); ++i)
      if (!Same(g.vertices[i], w.vertices[i]))
        return ::testing::AssertionFailure() << "batch " << b << " vertex " << i << " is stale";
  }
  return ::testing::AssertionSuccess();
}

// The interface drawn from scratch, without anything kept: every graphic populated, its effects
// applied, mapped to display pixels.
inline Overlay FreshFill(Engine& e) {
  Overlay out;
  UiMesh mesh;
  std::vector<Vertex2D> run;
  for (const UiElement& el : e.GetSystem<UiSystem>()->Layout()) {
    if (std::fabs(el.toDisplay.Determinant()) < 1e-12f) continue;
    for (const auto& c : el.object->components()) {
      const auto* g = dynamic_cast<const Graphic*>(c.get());
      if (!g || !g->ActiveAndEnabled()) continue;
      mesh.Clear();
      g->Populate({el.size, el.toDisplay.UniformScale(), e.GetSystem<UiSystem>()->DefaultFont().get()}, mesh);
      ApplyEffects(*el.object, mesh);
      for (const UiMesh::Range& r : mesh.ranges) {
        run.assign(mesh.vertices.begin() + static_cast<std::ptrdiff_t>(r.first),
                   mesh.vertices.begin() + static_cast<std::ptrdiff_t>(r.first + r.count));
        bool shown = false;
        for (Vertex2D& v : run) {
          v.position = el.toDisplay.Apply(v.position);
          shown = shown || v.color.a > 0;
        }
        if (shown) out.AddTriangles(r.texture, run);
      }
    }
  }
  return out;
}

// Compares, as the frame is drawn, what the interface left in the overlay with a fresh fill of the
// scene at that moment; sits between the interface and the banner.
struct Witness : OverlaySource {
  Engine* engine = nullptr;
  int frames = 0;
  std::string failure;
  int OverlayOrder() const override { return 5; }
  void FillOverlay(Overlay& o) override {
    ++frames;
    if (!failure.empty()) return;
    if (const ::testing::AssertionResult same = SameOverlay(o, FreshFill(*engine)); !same)
      failure = "frame " + std::to_string(frames) + ": " + same.message();
  }
};

}  // namespace engine::uitest
