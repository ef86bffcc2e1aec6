// The interface's kept triangles patched in place: what the components under the canvases
// reported since the last fill is laid out again and rewritten, and nothing else is looked at.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

void UiSystem::ClearChanges() {
  for (ChangeMarks* marks : {&changes_.moves, &changes_.nodes}) {
    for (uint32_t i : marks->changed) marks->marked[i] = 0;
    marks->changed.clear();
  }
}

bool UiSystem::Patch(Overlay& overlay) {
  RefreshTrees();
  if (!filled_.valid || filled_.trees != treesVersion_ || changes_.polls) return false;
  const std::vector<CanvasTree*>& roots = RootCanvases();
  if (roots != filled_.roots) return false;
  for (const CanvasTree* t : roots) {
    const UiElement root = CanvasRoot(*t->canvas, nullptr);
    const UiElement& was = filled_.layout[t->first];
    if (!(root.toDisplay == was.toDisplay) || root.size != was.size) return false;
  }
  for (const auto& [object, open] : filled_.gates)
    if ((object->activeSelf() && !object->destroyRequested()) != open) return false;
  // A polled graphic whose inputs changed marks its node as it answers.
  for (const Graphic* g : filled_.polled) g->MeshVersion();
  ChangeMarks& moves = changes_.moves;
  ChangeMarks& nodes = changes_.nodes;
  // Places first, parents before children: a subtree is laid out again under its fresh parent.
  std::sort(moves.changed.begin(), moves.changed.end());
  for (const uint32_t i : moves.changed)
    if (moves.marked[i] && filled_.shown[i] && !PatchSubtree(overlay, i)) return false;
  // Then the graphics that changed where they stand. Patching may mark again what it patches (a
  // graphic noticing a change as it is asked), so the list may grow meanwhile.
  for (size_t k = 0; k < nodes.changed.size(); ++k) {
    const uint32_t i = nodes.changed[k];
    if (!nodes.marked[i] || !filled_.shown[i]) continue;
    nodes.marked[i] = 0;
    if (!PatchGraphics(overlay, i)) return false;
  }
  ClearChanges();
  return true;
}

bool UiSystem::PatchSubtree(Overlay& overlay, uint32_t top) {
  ChangeMarks& moves = changes_.moves;
  ChangeMarks& nodes = changes_.nodes;
  const uint32_t end = nodes_[top].end;
  for (uint32_t i = top; i < end;) {
    const Node& n = nodes_[i];
    if (!filled_.shown[i]) {
      i = n.end;
      continue;
    }
    // Below the top, only a node whose parent moved is looked at: its own marks are answered here.
    const bool marked = nodes.marked[i] != 0;
    nodes.marked[i] = 0;
    moves.marked[i] = 0;
    bool moved = false;
    if (n.parent != i) {  // a canvas's own place was checked before
      const UiElement e = LayOutNode(i, filled_.layout[n.parent]);
      UiElement& was = filled_.layout[i];
      moved = !(e.toDisplay == was.toDisplay) || e.size != was.size;
      if (moved) was = e;
    }
    if ((moved || marked) && !PatchGraphics(overlay, i)) return false;
    // Below an element that kept its place, only marked nodes change: they come in their turn.
    i = moved ? i + 1 : n.end;
  }
  return true;
}

bool UiSystem::PatchGraphics(Overlay& overlay, uint32_t node) {
  const Node& n = nodes_[node];
  const UiElement& e = filled_.layout[node];
  const bool flat = std::fabs(e.toDisplay.Determinant()) < 1e-12f;
  const detail::Affine2D& m = e.toDisplay;
  for (uint32_t gi = n.firstGraphic; gi < n.firstGraphic + n.graphicCount; ++gi) {
    const Graphic* g = nodeGraphics_[gi];
    const Filled::Run run = filled_.runs[gi];
    if (flat || !g->ActiveAndEnabled()) {
      if (run.count != 0) return false;
      continue;
    }
    RefreshMesh(*g, n, {e.size, e.toDisplay.UniformScale(), font_.get()});
    const Graphic::MeshCache& c = g->meshCache_;
    uint32_t k = run.first;
    const uint32_t last = run.first + run.count;
    for (size_t ri = 0; ri < c.mesh.ranges.size(); ++ri) {
      if (!c.rangeShown[ri]) continue;
      const UiMesh::Range& r = c.mesh.ranges[ri];
      if (k == last) return false;
      Segment& s = segments_[k++];
      if (s.range != ri || s.texture != r.texture || s.count != r.count) return false;
      if (s.stamp == c.stamp && s.toDisplay == m) continue;
      WriteMapped(overlay.VerticesAt(s.at), c.mesh.vertices.data() + r.first, r.count, m);
      s.stamp = c.stamp;
      s.toDisplay = m;
    }
    if (k != last) return false;
  }
  return true;
}

}  // namespace engine
