/*
 * Draws boxes and text into an overlay, tracks taps on a close button, and runs a full-screen
 * modal around that button. The modal's BeginFrame ties them together: it syncs the button's
 * object, sends the pause notice, reads the tap and then takes the input. It reports a tap but
 * does not close itself, so the caller must call Close.
 */
#include "engine/services_local/detail/overlay_kit.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine::detail {

void OverlayPainter::Rect(Overlay& overlay, Vec2 topLeft, Vec2 bottomRight, const Color& color) const {
  overlay.AddQuad(topLeft, bottomRight, color);
}

void OverlayPainter::Frame(Overlay& overlay, Vec2 topLeft, Vec2 bottomRight, const Color& fill,
                           const Color& edge, float edgeWidth) const {
  overlay.AddQuad(topLeft, bottomRight, edge);
  // The outline is what stays visible of the larger quad around this inset one.
  overlay.AddQuad(topLeft + Vec2(edgeWidth), bottomRight - Vec2(edgeWidth), fill);
}

const Font* OverlayPainter::UiFont() {
  if (!fontLooked_) {
    // Set before the search, so a failure is remembered and warned about once. The first text
    // drawn therefore settles the font for this painter's lifetime.
    fontLooked_ = true;
    // The UI's own font when there is a UI, so glyphs are baked once.
    if (auto* ui = engine_.GetSystem<UiSystem>(); ui && ui->DefaultFont()) {
      font_ = ui->DefaultFont();
    } else if (const std::string file = FindUiFontFile(); !file.empty()) {
      font_ = Font::Load(file, &engine_.log);
    }
    if (!font_) engine_.log.Warn("service overlays: no UI font, texts are not drawn");
  }
  return font_.get();
}

void OverlayPainter::Text(Overlay& overlay, const std::string& utf8, Vec2 at, float pixelSize,
                          TextAlign align, const Color& color, float maxWidth) {
  const Font* font = UiFont();
  if (!font || utf8.empty() || pixelSize <= 0) return;
  if (maxWidth > 0) {
    const float width = font->MeasureWidth(utf8, pixelSize);
    // Scales in proportion: a text 300 wide at size 30 with maxWidth 200 is drawn at size 20.
    if (width > maxWidth) pixelSize *= maxWidth / width;
  }
  TextLayoutSettings s;
  s.fontSize = pixelSize;
  s.alignment = align;
  const TextLayout layout = font->Layout(utf8, s);
  float left = at.x;
  if (align == TextAlign::Center) left -= layout.size.x * 0.5f;
  if (align == TextAlign::Right) left -= layout.size.x;
  const float top = at.y - layout.size.y * 0.5f;
  // A member buffer, so its memory is reused from one text to the next.
  quads_.clear();
  font->Quads(layout, pixelSize, quads_);
  // Layout space has y up from the box top; the overlay has y down.
  for (const GlyphQuad& q : quads_)
    overlay.AddQuad({left + q.min.x, top - q.max.y}, {left + q.max.x, top - q.min.y}, color, q.texture,
                    q.uvTopLeft, q.uvBottomRight);
}

void OverlayButton::Layout() {
  const float w = static_cast<float>(engine_.screen.DisplayWidth());
  // At a display width of 1080 the side is 118.8 and the margin 43.2; below about 436 the side
  // stays at 48.
  const float side = std::max(48.f, w * 0.11f), margin = w * 0.04f;
  topLeft_ = {w - margin - side, margin};
  bottomRight_ = {w - margin, margin + side};
}

void OverlayButton::SetShown(bool shown) {
  // Placed on becoming visible, so the button has valid bounds before the next BeginFrame.
  if (shown && !shown_) Layout();
  shown_ = shown;
  // A press begun before the change must not count as a tap afterwards.
  armed_ = false;
  if (object_ && object_->activeSelf() != shown) object_->SetActive(shown);
}

void OverlayButton::Sync() {
  // Without an active scene the object is not created yet; later Syncs try again while the button
  // is shown.
  if (shown_ && !object_ && engine_.scenes.HasActive()) {
    GameObject& o = engine_.CreateObject(name_);
    engine_.MarkPersistent(o);
    object_ = &o;
  }
  if (object_ && object_->activeSelf() != shown_) object_->SetActive(shown_);
}

bool OverlayButton::Inside(Vec2 p) const {
  return p.x >= topLeft_.x && p.x <= bottomRight_.x && p.y >= topLeft_.y && p.y <= bottomRight_.y;
}

bool OverlayButton::Tapped(const Input& input) {
  if (!shown_) return false;
  // Press is handled before release, so a press and release within one frame still make a tap. A
  // press outside disarms the button, even if the finger is lifted on it.
  if (input.PointerPressed()) armed_ = Inside(input.PointerPosition());
  if (!input.PointerReleased()) return false;
  const bool tapped = armed_ && Inside(input.PointerPosition());
  armed_ = false;
  return tapped;
}

bool OverlayButton::IsButtonObject(const GameObject& object) const {
  return shown_ && object_ && object_.get() == &object;
}

void OverlayButton::Draw(OverlayPainter& painter, Overlay& overlay) const {
  if (!shown_) return;
  const float side = bottomRight_.x - topLeft_.x;
  painter.Frame(overlay, topLeft_, bottomRight_, Color{1, 1, 1, 0.95f}, Color{0.2f, 0.2f, 0.25f, 0.9f},
                std::max(2.f, side * 0.05f));
  // The cross as two thick strokes.
  const Vec2 c = Centre();
  const float arm = side * 0.28f, half = std::max(2.f, side * 0.05f);
  const Color ink{0.2f, 0.2f, 0.25f, 1};
  for (float dir : {1.f, -1.f}) {
    const Vec2 a = c + Vec2(-arm, -arm * dir), b = c + Vec2(arm, arm * dir);
    // n is perpendicular to the stroke and half its thickness long, so the corners lie at each end
    // plus and minus n.
    const Vec2 along = glm::normalize(b - a), n = Vec2(-along.y, along.x) * half;
    overlay.AddTriangles(nullptr, {{a + n, {0, 0}, ink},
                                   {b + n, {0, 0}, ink},
                                   {b - n, {0, 0}, ink},
                                   {a + n, {0, 0}, ink},
                                   {b - n, {0, 0}, ink},
                                   {a - n, {0, 0}, ink}});
  }
}

void ModalOverlay::Open() {
  if (open_) return;
  open_ = true;
  pauseSent_ = false;
  close_.SetShown(true);
}

void ModalOverlay::Close() {
  if (!open_) return;
  open_ = false;
  close_.SetShown(false);
  // Sent only if the pause went out, so a modal opened and closed between two frames sends neither
  // notice.
  if (pauseSent_) engine_.NotifyAppPause(false);
  pauseSent_ = false;
}

bool ModalOverlay::BeginFrame() {
  // Runs even while closed, to keep the object's active state in step with the button.
  close_.Sync();
  if (!open_) return false;
  if (!pauseSent_) {
    // Set before the notice, so a handler that closes the modal still gets the matching resume.
    pauseSent_ = true;
    engine_.NotifyAppPause(true);
  }
  close_.Layout();
  // Must come before Consume, which takes this frame's touches from the game.
  const bool tapped = close_.Tapped(engine_.input);
  engine_.input.Consume();
  return tapped;
}

}  // namespace engine::detail
