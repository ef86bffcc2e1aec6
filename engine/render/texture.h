// A texture made from pixels in code (RGBA8, row 0 at the top). The renderer uploads it on first
// use and again whenever version() changes. A coverage texture (Format::Coverage, glyph atlases)
// keeps one byte a pixel, white with that alpha, and only the rows written so far; the rows
// below read as transparent and reach the GPU as the same RGBA an RGBA texture would send.
// Pixels may be owed (DeferFill): they are made when something first reads them, so a headless
// run that never draws a glyph atlas never rasterises it.
#pragma once

#include <cstdint>
#include <functional>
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
  const std::vector<uint8_t>& pixels() const {
    Settle();
    return pixels_;
  }
  std::vector<uint8_t>& MutablePixels() {
    Settle();
    ++version_;
    return pixels_;
  }
  // Coverage: the pixels with at least rows rows stored (new rows transparent), for writing.
  std::vector<uint8_t>& MutableCoverage(int rows);
  int StoredRows() const;
  // The pixels as RGBA8, width * height * 4 bytes, into out (what the GPU receives).
  void ExpandToRgba(std::vector<uint8_t>& out) const;
  // Changes whenever the pixels do (owed pixels are made first, so an upload sees them).
  uint64_t version() const {
    Settle();
    return version_;
  }

  // Owes pixels: fill writes them into this texture (through MutableCoverage or MutablePixels)
  // just before the next read or write of the pixels, of a pixel, of the stored rows or of the
  // version, and is then dropped. A later call replaces a fill that has not run; null cancels it.
  void DeferFill(std::function<void(Texture&)> fill) { fill_ = std::move(fill); }
  bool FillPending() const { return static_cast<bool>(fill_); }

  Filter filter = Filter::Linear;
  Wrap wrap = Wrap::Repeat;

  // Renderer-private copy on the GPU; released with the texture.
  mutable std::shared_ptr<detail::GpuResource> gpu;

 private:
  int width_, height_;
  Format format_ = Format::Rgba;
  std::string name_;
  // Runs the owed fill, if any. Textures live on the heap and are never const objects, so the
  // fill may write through a const read.
  void Settle() const {
    if (fill_) RunFill();
  }
  void RunFill() const;

  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  mutable std::function<void(Texture&)> fill_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
