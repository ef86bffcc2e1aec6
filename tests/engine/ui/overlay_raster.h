// A CPU rasteriser for overlay triangles (pixel-centre sampling, bilinear texture lookups,
// alpha blending): coverage checks and check images without a GPU.
#pragma once

#include <string>
#include <vector>

#include "engine/render/overlay.h"

namespace engine::uitest {

struct RasterImage {
  int width = 0, height = 0;
  std::vector<Color> pixels;  // row 0 at the top
  Color At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

RasterImage Rasterize(const Overlay& overlay, int width, int height, Color background);
// False when the file cannot be written.
bool WritePng(const RasterImage& image, const std::string& path);

}  // namespace engine::uitest
