// What the local ad stand-ins look like, and the countdown video both of them play.
#pragma once

#include <string>

#include "engine/services_local/detail/overlay_kit.h"

namespace engine::detail {

// A strip with a placeholder text, between topLeft and bottomRight (display pixels).
void DrawBanner(OverlayPainter& painter, Overlay& overlay, Vec2 topLeft, Vec2 bottomRight);
// A full-screen placeholder ad.
void DrawInterstitial(OverlayPainter& painter, Overlay& overlay, Vec2 display);

// A full-screen video with a countdown: it finishes when the countdown runs out, or is skipped
// with its close button. Real seconds.
class CountdownVideo {
 public:
  enum class Outcome { None, Skipped, Finished };

  CountdownVideo(Engine& engine, std::string closeButtonName) : modal_(engine, std::move(closeButtonName)) {}
  void Start(float seconds);
  // Ends the video without an outcome (the ad was taken away).
  void Stop() { modal_.Close(); }
  bool showing() const { return modal_.open(); }
  float remaining() const { return remaining_; }
  // Frame step 1: Skipped when the close button was tapped.
  Outcome BeginFrame();
  // Frame step 7: Finished when the countdown ran out.
  Outcome Advance(float realDelta);
  void Draw(OverlayPainter& painter, Overlay& overlay, Vec2 display, const std::string& title) const;
  const ModalOverlay& modal() const { return modal_; }

 private:
  ModalOverlay modal_;
  float length_ = 0, remaining_ = 0;
};

}  // namespace engine::detail
