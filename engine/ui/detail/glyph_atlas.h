// Packs glyph bitmaps into atlas pages by shelves (rows of glyphs of similar height).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace engine::detail {

struct AtlasSlot {
  int page = -1;
  int x = 0, y = 0;  // top-left pixel of the slot
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int pageSize) : pageSize_(pageSize) {}

  // A free w x h area (a new page when the current ones are full); page -1 when it cannot fit at all.
  AtlasSlot Allocate(int w, int h);
  // Writes coverage (one byte per pixel, rows of stride bytes) into the slot of its coverage page.
  void Write(const AtlasSlot& slot, int w, int h, const uint8_t* coverage, int stride);

  int pageSize() const { return pageSize_; }
  const std::vector<TexturePtr>& pages() const { return pages_; }

 private:
  struct Shelf {
    int page, y, height, x;
  };
  int AddPage();

  int pageSize_;
  std::vector<TexturePtr> pages_;
  std::vector<Shelf> shelves_;
  std::vector<int> pageFill_;  // y below the last shelf of each page
};

}  // namespace engine::detail
