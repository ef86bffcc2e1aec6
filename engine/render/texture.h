// A texture made from pixels in code (RGBA8, row 0 at the top). The renderer uploads it on first
// use and again whenever version() changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/detail/gpu_resource.h"

namespace engine {

class Texture {
 public:
  enum class Filter { Linear, Nearest };
  enum class Wrap { Repeat, Clamp };

  Texture(int width, int height, Color fill = Color::White());
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // RGBA8, width * height * 4 bytes, top row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& MutablePixels() {
    ++version_;
    return pixels_;
  }
  uint64_t version() const { return version_; }

  Filter filter = Filter::Linear;
  Wrap wrap = Wrap::Repeat;

  // Renderer-private copy on the GPU; released with the texture.
  mutable std::shared_ptr<detail::GpuResource> gpu;

 private:
  int width_, height_;
  std::string name_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
