/*
 * Keeps tightly packed RGB bytes and converts at the edges: float colours are rounded to bytes on
 * the way in and divided by 255 on the way out, a texture copy gains an alpha byte, and PNG
 * writing passes the rows on unchanged.
 */
#include "engine/render/picture.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

namespace {
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
}  // namespace

Picture::Picture(int width, int height, Color fill) : width_(width), height_(height) {
  assert(width > 0 && height > 0 && "picture sizes must be positive");
  pixels_.resize(static_cast<size_t>(width) * height * 3);
  const uint8_t rgb[3] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b)};
  for (size_t i = 0; i < pixels_.size(); i += 3) std::memcpy(&pixels_[i], rgb, 3);
}

Color Picture::GetPixel(int x, int y) const {
  if (empty()) return Color::Black();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 3];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1.f};
}

void Picture::SetPixel(int x, int y, Color c) {
  // A default-made picture has width 0, so every x is refused here before any byte is touched.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 3];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
}

TexturePtr Picture::ToTexture() const {
  if (empty()) return nullptr;
  auto tex = std::make_shared<Texture>(width_, height_);
  std::vector<uint8_t>& out = tex->MutablePixels();
  const size_t n = static_cast<size_t>(width_) * height_;
  for (size_t i = 0; i < n; ++i) {
    std::memcpy(&out[i * 4], &pixels_[i * 3], 3);
    out[i * 4 + 3] = 255;
  }
  tex->wrap = Texture::Wrap::Clamp;
  return tex;
}

bool Picture::WritePng(const std::string& path, std::string* error) const {
  if (empty()) {
    if (error) *error = "the picture is empty";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width_, height_, 3, pixels_.data(), width_ * 3)) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
