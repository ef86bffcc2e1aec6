/*
 * Holds a texture's pixels on the CPU in one of two layouts: four bytes a pixel, or one alpha byte
 * a pixel for just the rows stored so far. Code that reads or writes pixels here settles any owed
 * fill first, so callers see finished data. Writes also raise the version, which tells a reader
 * that its copy is stale.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// Clamps to 0..1 and rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
}  // namespace

Texture::Texture(int width, int height, Color fill) : width_(width), height_(height) {
  assert(width > 0 && height > 0 && "texture sizes must be positive");
  pixels_.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = ToByte(fill.r);
    pixels_[i + 1] = ToByte(fill.g);
    pixels_[i + 2] = ToByte(fill.b);
    pixels_[i + 3] = ToByte(fill.a);
  }
}

Texture::Texture(int width, int height, Format format) : width_(width), height_(height), format_(format) {
  assert(width > 0 && height > 0 && "texture sizes must be positive");
  if (format == Format::Rgba) pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
}

void Texture::RunFill() const {
  // Dropped before it runs, so its own writes do not run it again.
  const std::function<void(Texture&)> fill = std::move(fill_);
  // A moved-from function may still hold a target, so it is emptied explicitly; the fill's own
  // calls to Settle then find nothing owed.
  fill_ = nullptr;
  fill(const_cast<Texture&>(*this));
}

// Storage grows to the clamped row count but never shrinks. Growing can reallocate, so a reference
// to the bytes from an earlier call may dangle.
std::vector<uint8_t>& Texture::MutableCoverage(int rows) {
  assert(format_ == Format::Coverage && "MutableCoverage is for coverage textures");
  Settle();
  const size_t want = static_cast<size_t>(std::clamp(rows, 0, height_)) * width_;
  if (pixels_.size() < want) pixels_.resize(want, 0);
  ++version_;
  return pixels_;
}

int Texture::StoredRows() const {
  Settle();
  return format_ == Format::Coverage ? static_cast<int>(pixels_.size() / width_) : height_;
}

void Texture::ExpandToRgba(std::vector<uint8_t>& out) const {
  Settle();
  if (format_ == Format::Rgba) {
    out = pixels_;
    return;
  }
  out.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  for (size_t i = 0; i < out.size(); i += 4) out[i] = out[i + 1] = out[i + 2] = 255;
  // Stored bytes become alpha; pixels past them keep the 0 from the assign.
  for (size_t i = 0; i < pixels_.size(); ++i) out[i * 4 + 3] = pixels_[i];
}

Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  Settle();
  if (format_ == Format::Coverage) {
    const size_t i = static_cast<size_t>(y) * width_ + x;
    return {1, 1, 1, i < pixels_.size() ? pixels_[i] / 255.f : 0.f};
  }
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Settle();
  if (format_ == Format::Coverage) {
    // Only alpha is kept. At width 4, y = 2 grows storage to 12 bytes, then writes at 8 + x.
    MutableCoverage(y + 1)[static_cast<size_t>(y) * width_ + x] = ToByte(c.a);
    return;
  }
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  ++version_;
}

}  // namespace engine
