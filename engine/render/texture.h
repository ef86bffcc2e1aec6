// A texture made from pixels in code (RGBA8, row 0 at the top). The renderer uploads it on first
// use and again whenever version() changes. A coverage texture (Format::Coverage, glyph atlases)
// keeps one byte a pixel, white with that alpha, and only the rows written so far; the rows
// below read as transparent and reach the GPU as the same RGBA an RGBA texture would send.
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
  enum class Format { Rgba, Coverage };

  Texture(int width, int height, Color fill = Color::White());
  // A transparent coverage texture that holds no rows yet.
  Texture(int width, int height, Format format);
  Format format() const { return format_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // RGBA8, width * height * 4 bytes, top row first (Coverage: one byte a pixel, StoredRows() rows).
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& MutablePixels() {
    ++version_;
    return pixels_;
  }
  // Coverage: the pixels with at least rows rows stored (new rows transparent), for writing.
  std::vector<uint8_t>& MutableCoverage(int rows);
  int StoredRows() const;
  // The pixels as RGBA8, width * height * 4 bytes, into out (what the GPU receives).
  void ExpandToRgba(std::vector<uint8_t>& out) const;
  uint64_t version() const { return version_; }

  Filter filter = Filter::Linear;
  Wrap wrap = Wrap::Repeat;

  // Renderer-private copy on the GPU; released with the texture.
  mutable std::shared_ptr<detail::GpuResource> gpu;

 private:
  int width_, height_;
  Format format_ = Format::Rgba;
  std::string name_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
