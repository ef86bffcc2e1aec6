// Pieces the local service stand-ins draw and operate their overlays with: a painter for
// rectangles and UI-font text in display pixels, a close button backed by a persistent object
// (so scripts can tap it by name), and a full-screen modal that takes the touches while open.
#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/overlay.h"
#include "engine/ui/font.h"

namespace engine {
class Engine;
class GameObject;
class Input;
}  // namespace engine

namespace engine::detail {

// Rectangles and text in display pixels (origin top left, y down).
class OverlayPainter {
 public:
  explicit OverlayPainter(Engine& engine) : engine_(engine) {}
  void Rect(Overlay& overlay, Vec2 topLeft, Vec2 bottomRight, const Color& color) const;
  // A rectangle with a darker outline of the given width in pixels.
  void Frame(Overlay& overlay, Vec2 topLeft, Vec2 bottomRight, const Color& fill, const Color& edge,
             float edgeWidth) const;
  // One line of text, vertically centred on at.y; at.x is its left edge, centre or right edge.
  // pixelSize: em height in display pixels (typical 30 to 200), shrunk to fit maxWidth when
  // given. Silent without a font.
  void Text(Overlay& overlay, const std::string& utf8, Vec2 at, float pixelSize, TextAlign align,
            const Color& color, float maxWidth = 0);

 private:
  const Font* UiFont();
  Engine& engine_;
  FontPtr font_;
  bool fontLooked_ = false;
  std::vector<GlyphQuad> quads_;
};

// A square close button in the top right corner of the display, mirrored by an object named
// after it that is active only while the button shows.
class OverlayButton {
 public:
  OverlayButton(Engine& engine, std::string objectName) : engine_(engine), name_(std::move(objectName)) {}
  // Places the button for the current display size.
  void Layout();
  // Shows or hides it; its object follows at the next Sync (objects are made between walks of
  // the scene only).
  void SetShown(bool shown);
  bool shown() const { return shown_; }
  // Frame step 1: creates the object when first needed and matches its active state.
  void Sync();
  // Follows this frame's pointer: true when a press that began on the button ends on it.
  bool Tapped(const Input& input);
  bool IsButtonObject(const GameObject& object) const;
  Vec2 Centre() const { return (topLeft_ + bottomRight_) * 0.5f; }
  void Draw(OverlayPainter& painter, Overlay& overlay) const;

 private:
  bool Inside(Vec2 p) const;
  Engine& engine_;
  std::string name_;
  Ref<GameObject> object_;
  Vec2 topLeft_{0, 0}, bottomRight_{0, 0};
  bool shown_ = false;
  bool armed_ = false;
};

// A full-screen overlay: while open it takes every touch from the game, and the app hears a
// pause notice (at the next frame start, as a phone delivers it) and a resume notice on close.
class ModalOverlay {
 public:
  ModalOverlay(Engine& engine, std::string closeButtonName)
      : engine_(engine), close_(engine, std::move(closeButtonName)) {}
  void Open();
  void Close();
  bool open() const { return open_; }
  // Frame step 1: the pause notice, the close button's tap (returned true) and the touch grab.
  bool BeginFrame();
  const OverlayButton& closeButton() const { return close_; }
  OverlayButton& closeButton() { return close_; }

 private:
  Engine& engine_;
  OverlayButton close_;
  bool open_ = false;
  bool pauseSent_ = false;
};

}  // namespace engine::detail
