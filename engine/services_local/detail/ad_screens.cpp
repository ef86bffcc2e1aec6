/*
 * Draws placeholder ads from rectangles and text, and runs the countdown behind the video. Sizes
 * are fractions of the banner's height or of the display, so the pictures scale with the screen.
 * For the video, Start opens the modal, then each frame BeginFrame looks for a skip and Advance
 * counts down. Both close the modal before reporting, so one showing gives at most one outcome.
 */
#include "engine/services_local/detail/ad_screens.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
constexpr Color kInk{0.22f, 0.22f, 0.3f, 1};
constexpr Color kSoftInk{0.22f, 0.22f, 0.3f, 0.7f};
}  // namespace

void DrawBanner(OverlayPainter& painter, Overlay& overlay, Vec2 topLeft, Vec2 bottomRight) {
  const float h = bottomRight.y - topLeft.y;
  // The outline is 3% of the height but at least 2 pixels: 3 for a height of 100, 2 for a height
  // of 50.
  painter.Frame(overlay, topLeft, bottomRight, Color{1, 0.97f, 0.86f, 1}, Color{0.85f, 0.72f, 0.45f, 1},
                std::max(2.f, h * 0.03f));
  // The "Ad" badge real banners carry.
  const Vec2 badgeTl = topLeft + Vec2(h * 0.15f, h * 0.15f), badgeBr = badgeTl + Vec2(h * 0.5f, h * 0.32f);
  painter.Rect(overlay, badgeTl, badgeBr, Color{0.95f, 0.7f, 0.2f, 1});
  painter.Text(overlay, "Ad", (badgeTl + badgeBr) * 0.5f, h * 0.22f, TextAlign::Center, Color::White());
  const float midX = (topLeft.x + bottomRight.x) * 0.5f, midY = (topLeft.y + bottomRight.y) * 0.5f;
  painter.Text(overlay, "Your ad here", {midX, midY - h * 0.1f}, h * 0.34f, TextAlign::Center, kInk);
  painter.Text(overlay, "test banner", {midX, midY + h * 0.27f}, h * 0.18f, TextAlign::Center, kSoftInk);
}

void DrawInterstitial(OverlayPainter& painter, Overlay& overlay, Vec2 display) {
  const float w = display.x, h = display.y;
  painter.Rect(overlay, {0, 0}, display, Color{0.98f, 0.93f, 0.84f, 1});
  painter.Rect(overlay, {w * 0.08f, h * 0.22f}, {w * 0.92f, h * 0.62f}, Color{0.99f, 0.8f, 0.55f, 1});
  // Text sizes follow the width, since the width limits how much of a line fits.
  painter.Text(overlay, "Advertisement", {w * 0.06f, w * 0.1f}, w * 0.045f, TextAlign::Left, kSoftInk);
  painter.Text(overlay, "Your ad here", {w * 0.5f, h * 0.42f}, w * 0.11f, TextAlign::Center, kInk);
  painter.Text(overlay, "a placeholder for a real ad network", {w * 0.5f, h * 0.7f}, w * 0.04f,
               TextAlign::Center, kSoftInk);
}

void CountdownVideo::Start(float seconds) {
  // A negative length counts as 0, and such a video finishes at the first Advance. Calling this
  // while the video is open restarts the countdown, as Open then does nothing.
  length_ = remaining_ = std::max(0.f, seconds);
  modal_.Open();
}

CountdownVideo::Outcome CountdownVideo::BeginFrame() {
  if (!modal_.BeginFrame()) return Outcome::None;
  modal_.Close();
  return Outcome::Skipped;
}

CountdownVideo::Outcome CountdownVideo::Advance(float realDelta) {
  // A video skipped in BeginFrame is already closed here, so it cannot also finish in the same
  // frame.
  if (!modal_.open()) return Outcome::None;
  remaining_ = std::max(0.f, remaining_ - realDelta);
  if (remaining_ > 0) return Outcome::None;
  modal_.Close();
  return Outcome::Finished;
}

void CountdownVideo::Draw(OverlayPainter& painter, Overlay& overlay, Vec2 display,
                          const std::string& title) const {
  if (!modal_.open()) return;
  const float w = display.x, h = display.y;
  painter.Rect(overlay, {0, 0}, display, Color{0.12f, 0.12f, 0.18f, 1});
  // The "video": a screen-wide picture with a play mark.
  const Vec2 tl{0, h * 0.3f}, br{w, h * 0.3f + w * 9.f / 16.f};
  painter.Rect(overlay, tl, br, Color{0.45f, 0.62f, 0.85f, 1});
  const Vec2 c = (tl + br) * 0.5f;
  const float s = w * 0.09f;
  overlay.AddTriangles(nullptr, {{c + Vec2(-s * 0.6f, -s), {0, 0}, Color::White()},
                                 {c + Vec2(s, 0), {0, 0}, Color::White()},
                                 {c + Vec2(-s * 0.6f, s), {0, 0}, Color::White()}});
  painter.Text(overlay, title, {w * 0.06f, w * 0.1f}, w * 0.045f, TextAlign::Left, Color{1, 1, 1, 0.8f});
  // Rounded up, so 4.2 seconds left shows 5 and the count stays at 1 until the time is used up.
  const int seconds = static_cast<int>(std::ceil(remaining_));
  painter.Text(overlay, std::to_string(seconds), {w * 0.5f, h * 0.2f}, w * 0.16f, TextAlign::Center,
               Color::White());
  painter.Text(overlay, "Reward in " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds"),
               {w * 0.5f, br.y + h * 0.08f}, w * 0.05f, TextAlign::Center, Color{1, 1, 1, 0.85f});
  // Progress along the bottom of the picture.
  const float done = length_ > 0 ? 1.f - remaining_ / length_ : 1.f;
  painter.Rect(overlay, {0, br.y - h * 0.008f}, {w, br.y}, Color{1, 1, 1, 0.3f});
  painter.Rect(overlay, {0, br.y - h * 0.008f}, {w * done, br.y}, Color{1, 0.8f, 0.3f, 1});
  // Drawn last so that the full-screen background does not cover it.
  modal_.closeButton().Draw(painter, overlay);
}

}  // namespace engine::detail
