#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_pages.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"

namespace engine {

namespace {

// An effect's settings version and whether it is enabled, as one key.
uint64_t EffectKey(const UiEffect& fx) {
  return fx.version() << 1 | (fx.enabled() ? 1u : 0u);
}

constexpr double kVelocityWindow = 0.1;  // real seconds of drag the release velocity looks back over

Vec2 SizeUnder(const GameObject& o, Vec2 parentSize) {
  const RectTransform* rt = o.GetComponent<RectTransform>();
  return rt ? rt->ResolvedSize(parentSize) : parentSize;
}

bool Contains(const UiElement& e, Vec2 displayPoint) {
  detail::Affine2D inv;
  if (!e.toDisplay.Inverse(inv)) return false;  // scaled to nothing
  const Vec2 p = inv.Apply(displayPoint);
  return std::fabs(p.x) <= e.size.x * 0.5f && std::fabs(p.y) <= e.size.y * 0.5f;
}

bool CatchesTouches(const GameObject& o) {
  for (const auto& c : o.components())
    if (const auto* g = As<Graphic>(c.get()); g && g->raycastTarget() && g->ActiveAndEnabled()) return true;
  return false;
}

// The root canvas an object lives under (the highest ancestor with a Canvas), or null.
Canvas* RootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const GameObject* o = &object; o; o = o->parent())
    for (const auto& c : o->components())
      if (Canvas* canvas = As<Canvas>(c.get())) {
        root = canvas;  // the object's first, as GetComponent finds it
        break;
      }
  return root;
}

}  // namespace

UiSystem::UiSystem(Engine& engine, UiSettings settings) : engine_(engine), settings_(std::move(settings)) {
  const std::string path = settings_.fontPath.empty() ? FindUiFontFile() : settings_.fontPath;
  font_ = Font::Load(path, &engine_.log);
  ConnectRenderer();
}

// The render system keeps a plain pointer to this source. Systems live as long as their engine
// and no frame runs while it tears them down, so nothing is removed here: the render system may
// already be gone, and asking for it would touch freed memory.
UiSystem::~UiSystem() = default;

void UiSystem::ConnectRenderer() {
  if (rendererConnected_) return;
  if (RenderSystem* r = engine_.GetSystem<RenderSystem>()) {
    r->AddOverlaySource(this);
    rendererConnected_ = true;
  }
}

uint64_t UiSystem::Register(Canvas& canvas) {
  canvases_.emplace_back(&canvas);
  return nextSequence_++;
}

void UiSystem::Register(ScrollPages& scroll) {
  scrolls_.emplace_back(&scroll);
}

GameObject* UiSystem::CurrentSelected() const {
  GameObject* o = selected_.get();
  return o && o->activeInHierarchy() ? o : nullptr;
}

UiElement UiSystem::CanvasRoot(const Canvas& canvas, GameObject* object) {
  // The scale is worked out once for both.
  const float s = canvas.ScaleFactor();
  const Vec2 display = canvas.DisplaySize();
  return {object, {Vec2(s, 0), Vec2(0, -s), display * 0.5f}, display / s};
}

void UiSystem::Flatten(GameObject& object, uint32_t parent) {
  const uint32_t index = static_cast<uint32_t>(nodes_.size());
  Node n;
  n.object = &object;
  n.parent = parent;
  n.firstGraphic = static_cast<uint32_t>(nodeGraphics_.size());
  n.firstEffect = static_cast<uint32_t>(nodeEffects_.size());
  // Everything the node's triangles depend on reports its changes to the node; a canvas's own
  // transform does not place it.
  const detail::UiChangeSlot slot{&changes_, index};
  object.transform().ReportChangesTo(parent == index ? nullptr : &changes_.moves, index);
  for (const auto& c : object.components()) {
    if (const auto* g = As<Graphic>(c.get())) {
      nodeGraphics_.push_back(g);
      g->changeSlot_ = slot;
    } else if (const auto* fx = As<UiEffect>(c.get())) {
      nodeEffects_.push_back(fx);
      fx->changeSlot_ = slot;
    } else if (const auto* rt = As<RectTransform>(c.get())) {
      rt->changeSlot_ = slot;
      if (!n.rect) n.rect = rt;
    }
  }
  n.graphicCount = static_cast<uint32_t>(nodeGraphics_.size()) - n.firstGraphic;
  n.effectCount = static_cast<uint32_t>(nodeEffects_.size()) - n.firstEffect;
  nodes_.push_back(n);
  for (size_t i = 0; i < object.ChildCount(); ++i) Flatten(object.Child(i), index);
  nodes_[index].end = static_cast<uint32_t>(nodes_.size());
}

bool UiSystem::TreesStand() const {
  if (treesSequence_ != nextSequence_) return false;  // a canvas joined
  // Every change of structure that could touch a tree reaches the root of one: the objects
  // below a canvas, a canvas's own components and parents, a canvas above one.
  for (const CanvasTree& t : trees_)
    if (!t.canvas || t.canvas->gameObject().subtreeVersion() > treesVersion_) return false;
  return true;
}

void UiSystem::RefreshTrees() {
  const uint64_t structure = engine_.structureVersion();
  if (treesChecked_ == structure) return;
  treesChecked_ = structure;
  // Shots and effects come and go all the time outside the interface.
  if (treesVersion_ != 0 && TreesStand()) return;
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
                  canvases_.end());
  trees_.clear();
  nodes_.clear();
  nodeGraphics_.clear();
  nodeEffects_.clear();
  for (const Ref<Canvas>& ref : canvases_) {
    CanvasTree t;
    t.canvas = ref;
    const GameObject* parent = ref->gameObject().parent();
    t.nested = parent && RootCanvasOf(*parent);
    t.first = static_cast<uint32_t>(nodes_.size());
    if (!t.nested) Flatten(ref->gameObject(), t.first);
    t.end = static_cast<uint32_t>(nodes_.size());
    trees_.push_back(std::move(t));
  }
  nodeLayout_.resize(nodes_.size());
  // Objects that left the trees may still report to their old slots: that only costs a look.
  for (ChangeMarks* marks : {&changes_.moves, &changes_.nodes}) {
    marks->marked.assign(nodes_.size(), 0);
    marks->changed.clear();
    marks->changed.reserve(nodes_.size());
  }
  treesVersion_ = structure;
  treesSequence_ = nextSequence_;
}

const std::vector<UiSystem::CanvasTree*>& UiSystem::RootCanvases() {
  RefreshTrees();
  roots_.clear();
  for (CanvasTree& t : trees_)
    if (!t.nested && t.canvas && t.canvas->ActiveAndEnabled()) roots_.push_back(&t);
  // Sequences are unique, so the order is total.
  std::sort(roots_.begin(), roots_.end(), [](const CanvasTree* ta, const CanvasTree* tb) {
    const Canvas* a = ta->canvas.get();
    const Canvas* b = tb->canvas.get();
    return a->sortOrder() != b->sortOrder() ? a->sortOrder() < b->sortOrder() : a->sequence() < b->sequence();
  });
  return roots_;
}

UiElement UiSystem::LayOutNode(uint32_t i, const UiElement& parent) {
  Node& node = nodes_[i];
  const Transform& t = node.object->transform();
  if (node.position != t.localPosition() || node.rotation != t.localRotation() ||
      node.scale != t.localScale()) {
    node.position = t.localPosition();
    node.rotation = t.localRotation();
    node.scale = t.localScale();
    node.local = detail::Affine2D::FromLocal(t);
  }
  return {node.object, parent.toDisplay * node.local,
          node.rect ? node.rect->ResolvedSize(parent.size) : parent.size};
}

const std::vector<UiElement>& UiSystem::Layout() {
  LayOut(false);
  return elements_;
}

void UiSystem::LayOut(bool fill) {
  elements_.clear();
  elementNodes_.clear();
  const std::vector<CanvasTree*>& roots = RootCanvases();
  if (fill) {
    filled_.roots = roots;
    filled_.shown.assign(nodes_.size(), 0);
    filled_.gates.clear();
  }
  for (const CanvasTree* t : roots) {
    const Canvas& c = *t->canvas;
    const UiElement root = CanvasRoot(c, &c.gameObject());
    nodeLayout_[t->first] = root;
    elements_.push_back(root);
    elementNodes_.push_back(t->first);
    if (fill) filled_.shown[t->first] = 1;
    // Children after their parent, siblings in order; an inactive object hides its subtree.
    for (uint32_t i = t->first + 1; i < t->end;) {
      const Node& n = nodes_[i];
      const bool open = n.object->activeSelf() && !n.object->destroyRequested();
      if (fill) filled_.gates.emplace_back(n.object, open);
      if (!open) {
        i = n.end;
        continue;
      }
      const UiElement e = LayOutNode(i, nodeLayout_[n.parent]);
      nodeLayout_[i] = e;
      elements_.push_back(e);
      elementNodes_.push_back(i);
      if (fill) filled_.shown[i] = 1;
      ++i;
    }
  }
  // Only the shown nodes' entries are read until the next full fill.
  if (fill) filled_.layout = nodeLayout_;
}

std::optional<UiElement> UiSystem::ElementOf(const GameObject& object) const {
  const Canvas* canvas = RootCanvasOf(object);
  if (!canvas) return std::nullopt;
  std::vector<const GameObject*> chain;  // object up to (not including) the canvas
  for (const GameObject* o = &object; o != &canvas->gameObject(); o = o->parent()) chain.push_back(o);
  UiElement e = CanvasRoot(*canvas, const_cast<GameObject*>(&object));
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    e.toDisplay = e.toDisplay * detail::Affine2D::FromLocal((*it)->transform());
    e.size = SizeUnder(**it, e.size);
  }
  return e;
}

std::optional<std::array<Vec2, 4>> UiSystem::ScreenCornersOf(const GameObject& object) const {
  const std::optional<UiElement> e = ElementOf(object);
  if (!e) return std::nullopt;
  const Vec2 h = e->size * 0.5f;
  return std::array<Vec2, 4>{e->toDisplay.Apply({-h.x, h.y}), e->toDisplay.Apply({h.x, h.y}),
                             e->toDisplay.Apply({h.x, -h.y}), e->toDisplay.Apply({-h.x, -h.y})};
}

std::optional<Vec2> UiSystem::ScreenPointOf(const GameObject& object) {
  const std::optional<UiElement> e = ElementOf(object);
  if (!e) return std::nullopt;
  return e->toDisplay.Apply({0, 0});
}

std::optional<std::string> UiSystem::TextOf(const GameObject& object) {
  if (const Text* t = object.GetComponent<Text>()) return t->text();
  if (const TextMesh* m = object.GetComponent<TextMesh>()) return m->text();
  return std::nullopt;
}

std::optional<std::string> UiSystem::CoverAt(Vec2 point, const GameObject& target) {
  auto related = [&target](const GameObject* o) {
    for (const GameObject* p = o; p; p = p->parent())
      if (p == &target) return true;  // the target or a part of it
    return false;
  };
  // Over a world object, an invisible full-screen area is the scene's own touch control.
  const bool onUi = RootCanvasOf(target) != nullptr;
  const std::vector<UiElement>& elements = Layout();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    const GameObject& o = *it->object;
    if (related(&o)) return std::nullopt;  // the target lies on top here
    if (!CatchesTouches(o) || !Contains(*it, point)) continue;
    bool visible = false;
    for (const auto& c : o.components())
      if (const auto* g = As<Graphic>(c.get()); g && g->ActiveAndEnabled() && g->color().a > 0)
        visible = true;
    const Vec2 h = it->size * 0.5f;
    const Vec2 a = it->toDisplay.Apply({-h.x, h.y}), b = it->toDisplay.Apply({h.x, -h.y});
    const float w = static_cast<float>(engine_.screen.DisplayWidth());
    const float hgt = static_cast<float>(engine_.screen.DisplayHeight());
    const bool full = std::min(a.x, b.x) <= 0.5f && std::min(a.y, b.y) <= 0.5f &&
                      std::max(a.x, b.x) >= w - 0.5f && std::max(a.y, b.y) >= hgt - 0.5f;
    if (full && (visible || onUi)) return o.name();
    return std::nullopt;  // the topmost element there is no full-screen overlay
  }
  return std::nullopt;
}

GameObject* UiSystem::Raycast(Vec2 point) {
  const std::vector<UiElement>& elements = Layout();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (CatchesTouches(*it->object) && Contains(*it, point)) return it->object;
  return nullptr;
}

UiSystem::Handlers UiSystem::HandlersOf(GameObject* hit) const {
  Handlers h;
  bool pressTaken = false;
  const Canvas* root = hit ? RootCanvasOf(*hit) : nullptr;
  for (GameObject* o = hit; o; o = o->parent()) {
    // Each family's first component on the object, as GetComponent finds it.
    Button* b = nullptr;
    TouchArea* a = nullptr;
    ScrollPages* s = nullptr;
    for (const auto& c : o->components()) {
      if (!b) b = As<Button>(c.get());
      if (!a) a = As<TouchArea>(c.get());
      if (!s) s = As<ScrollPages>(c.get());
    }
    if (!pressTaken) {
      if (b && b->enabled()) {
        // A button that is not interactable still takes the press, and does nothing with it.
        if (b->interactable()) h.button = b;
        pressTaken = true;
      } else if (a && a->enabled()) {
        h.area = a;
        pressTaken = true;
      }
    }
    if (!h.scroll && s && s->enabled()) h.scroll = s;
    if (root && o == &root->gameObject()) break;
  }
  return h;
}

void UiSystem::BeginFrame() {
  ConnectRenderer();
  const Input& in = engine_.input;
  const Vec2 pos = in.PointerPosition();
  if (in.PointerPressed()) {
    StartPress(pos);
  } else if (press_.active) {
    TrackDrag(pos);
    if (in.PointerReleased() || !in.PointerHeld()) EndPress(pos);
  }
}

void UiSystem::StartPress(Vec2 position) {
  if (press_.active) CancelPress();
  GameObject* hit = Raycast(position);
  const Handlers h = HandlersOf(hit);
  press_ = Press{};
  press_.active = true;
  press_.start = position;
  press_.button = h.button;
  press_.area = h.area;
  press_.scroll = h.scroll;
  selected_ = h.button ? &h.button->gameObject() : nullptr;
  if (h.scroll)
    if (auto e = ElementOf(h.scroll->gameObject()); e) {
      detail::Affine2D inv;
      if (e->toDisplay.Inverse(inv)) press_.lastLocalX = inv.Apply(position).x;
    }
  if (h.area) h.area->Press();
}

void UiSystem::TrackDrag(Vec2 position) {
  ScrollPages* scroll = press_.scroll.get();
  if (!scroll || !scroll->ActiveAndEnabled() || !scroll->horizontal()) return;
  const std::optional<UiElement> e = ElementOf(scroll->gameObject());
  detail::Affine2D inv;
  if (!e || !e->toDisplay.Inverse(inv)) return;
  const Vec2 local = inv.Apply(position);
  if (!press_.dragging) {
    if (glm::length(local - inv.Apply(press_.start)) <= settings_.dragThreshold) return;
    press_.dragging = true;
    press_.clickEligible = false;
    press_.lastLocalX = inv.Apply(press_.start).x;
    scroll->BeginDrag();
  }
  if (!scroll->dragging()) return;
  scroll->Drag(local.x - press_.lastLocalX);
  press_.lastLocalX = local.x;
  const double now = engine_.time.RealNow();
  press_.samples.emplace_back(now, local.x);
  while (press_.samples.size() > 2 && press_.samples[1].first <= now - kVelocityWindow)
    press_.samples.pop_front();
}

float UiSystem::DragVelocity() const {
  if (press_.samples.size() < 2) return 0;
  const auto& a = press_.samples.front();
  const auto& b = press_.samples.back();
  const double dt = b.first - a.first;
  return dt > 0 ? static_cast<float>((b.second - a.second) / dt) : 0.f;
}

void UiSystem::EndPress(Vec2 position) {
  const float velocity = DragVelocity();
  Press press = std::move(press_);
  press_ = Press{};
  if (press.dragging && press.scroll) press.scroll->EndDrag(velocity);
  if (Button* b = press.button.get(); b && press.clickEligible) {
    const Handlers h = HandlersOf(Raycast(position));
    if (h.button == b && b->ActiveAndEnabled() && b->interactable()) b->Click();
  }
  if (TouchArea* a = press.area.get()) a->Release();
}

void UiSystem::CancelPress() {
  if (press_.dragging && press_.scroll) press_.scroll->EndDrag(0);
  if (TouchArea* a = press_.area.get()) a->Release();
  press_ = Press{};
}

void UiSystem::Advance(float delta, float realDelta) {
  scrolls_.erase(
      std::remove_if(scrolls_.begin(), scrolls_.end(), [](const Ref<ScrollPages>& s) { return !s; }),
      scrolls_.end());
  for (const Ref<ScrollPages>& s : scrolls_)
    if (s->ActiveAndEnabled()) s->Step(realDelta);
}

bool UiSystem::RefreshMesh(const Graphic& g, const Node& n, const GraphicContext& context) {
  Graphic::MeshCache& c = g.meshCache_;
  const uint64_t version = g.MeshVersion();
  const int scaleKey = g.MeshScaleKey(context.pixelsPerUnit);
  bool same = c.valid && c.version == version && c.size == context.size && c.scaleKey == scaleKey &&
              c.effects.size() == n.effectCount;
  for (uint32_t k = 0; same && k < n.effectCount; ++k)
    same = c.effects[k] == EffectKey(*nodeEffects_[n.firstEffect + k]);
  if (same) return false;
  c.valid = true;
  // Stamps are unique across graphics, so a new graphic where an old one was is never taken for it.
  c.stamp = nextStamp_++;
  c.version = version;
  c.size = context.size;
  c.scaleKey = scaleKey;
  c.effects.clear();
  c.mesh.Clear();
  g.Populate(context, c.mesh);
  // Effects apply in component order, each to everything before it.
  for (uint32_t k = 0; k < n.effectCount; ++k) {
    const UiEffect& fx = *nodeEffects_[n.firstEffect + k];
    c.effects.push_back(EffectKey(fx));
    if (fx.enabled()) fx.ModifyMesh(c.mesh);
  }
  c.rangeShown.clear();
  for (const UiMesh::Range& r : c.mesh.ranges) {
    const auto first = c.mesh.vertices.begin() + static_cast<std::ptrdiff_t>(r.first);
    const auto last = first + static_cast<std::ptrdiff_t>(r.count);
    c.rangeShown.push_back(std::any_of(first, last, [](const Vertex2D& v) { return v.color.a > 0; }));
  }
  return true;
}

void UiSystem::WriteMapped(Vertex2D* to, const Vertex2D* from, size_t count, const detail::Affine2D& m) {
  for (size_t i = 0; i < count; ++i) to[i] = {m.Apply(from[i].position), from[i].uv, from[i].color};
}

void UiSystem::FillOverlay(Overlay& overlay) {
  // A fill outside the frame (a test, a capture) leaves what the frames keep alone.
  std::vector<Segment> segments;
  Emit(overlay, false, segments, false);
}

void UiSystem::RefillOverlay(Overlay& overlay, bool kept) {
  if (kept && Patch(overlay)) return;
  Emit(overlay, kept, segments_, true);
}

void UiSystem::Emit(Overlay& overlay, bool kept, std::vector<Segment>& segments, bool fill) {
  // While the runs come in last frame's order with last frame's sizes, a run is rewritten in
  // place only when its mesh or its place on screen changed; from the first run that differs,
  // the rest is appended afresh.
  if (!kept) segments.clear();
  size_t next = 0;
  bool matching = kept;
  LayOut(fill);
  if (fill) filled_.runs.assign(nodeGraphics_.size(), {});
  const std::vector<UiElement>& elements = elements_;
  for (size_t k = 0; k < elements.size(); ++k) {
    const UiElement& e = elements[k];
    if (std::fabs(e.toDisplay.Determinant()) < 1e-12f) continue;
    const Node& n = nodes_[elementNodes_[k]];
    for (uint32_t gi = n.firstGraphic; gi < n.firstGraphic + n.graphicCount; ++gi) {
      const Graphic* g = nodeGraphics_[gi];
      if (!g->ActiveAndEnabled()) continue;
      const uint32_t first = static_cast<uint32_t>(matching ? next : segments.size());
      RefreshMesh(*g, n, {e.size, e.toDisplay.UniformScale(), font_.get()});
      const Graphic::MeshCache& c = g->meshCache_;
      const detail::Affine2D& m = e.toDisplay;
      for (size_t ri = 0; ri < c.mesh.ranges.size(); ++ri) {
        if (!c.rangeShown[ri]) continue;
        const UiMesh::Range& r = c.mesh.ranges[ri];
        const Vertex2D* from = c.mesh.vertices.data() + r.first;
        if (matching) {
          Segment* s = next < segments.size() ? &segments[next] : nullptr;
          if (s && s->graphic == g && s->range == ri && s->texture == r.texture && s->count == r.count) {
            if (s->stamp != c.stamp || !(s->toDisplay == m)) {
              WriteMapped(overlay.VerticesAt(s->at), from, r.count, m);
              s->stamp = c.stamp;
              s->toDisplay = m;
            }
            ++next;
            continue;
          }
          if (s) overlay.Truncate(s->at);
          segments.resize(next);
          matching = false;
        }
        Vertex2D* to = overlay.Extend(r.texture, r.count);
        const OverlayMark at{overlay.batches().size() - 1,
                             overlay.batches().back().vertices.size() - r.count};
        WriteMapped(to, from, r.count, m);
        segments.push_back(
            {g, static_cast<uint32_t>(ri), static_cast<uint32_t>(r.count), r.texture, c.stamp, m, at});
      }
      if (fill) filled_.runs[gi] = {first, static_cast<uint32_t>(matching ? next : segments.size()) - first};
    }
  }
  if (matching && next < segments.size()) {
    overlay.Truncate(segments[next].at);
    segments.resize(next);
  }
  if (!fill) return;
  filled_.polled.clear();
  for (const Graphic* g : nodeGraphics_)
    if (g->PollsMesh()) filled_.polled.push_back(g);
  filled_.trees = treesVersion_;
  filled_.valid = true;
  changes_.polls = false;
  ClearChanges();
}

}  // namespace engine
