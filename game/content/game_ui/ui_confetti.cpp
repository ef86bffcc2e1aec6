/*
 * Launches a fan of coloured rectangles and moves them by hand until their time is up. OnCreate
 * makes the pieces as child objects and records their motion in pieces_; OnTick then ages the
 * burst, moves, turns and fades the pieces, and destroys the parent at the end. The piece count
 * and launch ranges are read once in OnCreate, while lifetime and gravity are read on each tick.
 */
#include "game/content/game_ui/ui_confetti.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace moxel {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

void UiConfetti::OnCreate() {
  const Color colours[] = {Color::Hex(0xF27CA8), Color::Hex(0xFFC94A), Color::Hex(0x5AB0E8),
                           Color::Hex(0x6CCB8E), Color::Hex(0xB48CF0)};
  auto& rnd = engine().random;
  pieces_.reserve(static_cast<size_t>(pieces));
  for (int i = 0; i < pieces; ++i) {
    GameObject& o = engine().CreateObject("Confetti Piece", &gameObject());
    const float w = rnd.Range(12.f, 20.f);
    const float h = rnd.Range(18.f, 30.f);
    o.AddComponent<engine::RectTransform>(Vec2(w, h));
    auto& img =
        o.AddComponent<engine::Image>(engine::ImageDef{.color = colours[i % 5], .raycastTarget = false});
    // The angle is measured from straight up, hence sine for x and cosine for y: at 65 degrees and
    // speed 900 a piece starts with about (816, 380).
    const float angle = rnd.Range(-spreadDegrees, spreadDegrees) * 3.14159265f / 180.f;
    const float v = rnd.Range(speed.x, speed.y);
    const float spin = rnd.Range(-540.f, 540.f);
    const float tilt = rnd.Range(0.f, 180.f);
    o.transform().SetLocalEulerAngles({0, 0, tilt});
    pieces_.push_back({&o, &img, Vec2(std::sin(angle) * v, std::cos(angle) * v), tilt, spin});
  }
}

void UiConfetti::OnTick() {
  const float dt = engine().time.RealDelta();
  age_ += dt;
  if (age_ >= lifetime) {
    engine().Destroy(gameObject());
    return;
  }
  // Opaque for 70% of the lifetime, then linear to zero: with 2.2 s the fade starts at 1.54 s and
  // is half done at 1.87 s.
  const float fade = age_ > lifetime * 0.7f ? (lifetime - age_) / (lifetime * 0.3f) : 1.f;
  for (Piece& p : pieces_) {
    p.velocity.y -= gravity * dt;
    // The inner min keeps the factor from going negative on a very long frame, which would throw
    // the pieces backwards; a frame of 1/60 s keeps 98% of the speed.
    p.velocity *= 1.f - std::min(1.f, 1.2f * dt);  // air drag: the pieces flutter down
    const engine::Vec3 at = p.object->transform().localPosition();
    p.object->transform().SetLocalPosition({at.x + p.velocity.x * dt, at.y + p.velocity.y * dt, 0});
    p.angle += p.spin * dt;
    p.object->transform().SetLocalEulerAngles({0, 0, p.angle});
    Color c = p.image->color();
    c.a = fade;
    p.image->SetColor(c);
  }
}

engine::Prefab UiConfettiPrefab() {
  return engine::Prefab{[](engine::Engine& e) -> GameObject& {
    GameObject& o = e.CreateObject("Confetti");
    o.AddComponent<engine::RectTransform>(Vec2(0, 0));
    o.AddComponent<UiConfetti>();
    return o;
  }};
}

}  // namespace moxel
