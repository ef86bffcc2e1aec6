// A picture in main memory: 8-bit RGB, row 0 at the top. Read from render targets and screen
// frames (the score picture is 512 x 512), shown through a Texture, saved as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Picture {
 public:
  Picture() = default;
  // A picture of width x height pixels (both positive), filled with one colour.
  Picture(int width, int height, Color fill = Color::Black());

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }

  // Alpha reads as 1; coordinates outside the picture are clamped on read and ignored on write.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // width * height * 3 bytes, top row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& MutablePixels() { return pixels_; }

  // An opaque RGBA copy for raw images and materials.
  TexturePtr ToTexture() const;
  // Writes a PNG; false (with the reason in error) when the file cannot be written.
  bool WritePng(const std::string& path, std::string* error = nullptr) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
