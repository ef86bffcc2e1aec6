// Packs glyph bitmaps into atlas pages by shelves (rows of glyphs of similar height). A slot is
// placed at once (its UVs are known), its pixels only when the page is first read: the atlas owes
// them to the page and asks its drawer for each owed glyph then.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/texture.h"

namespace engine::detail {

struct AtlasSlot {
  int page = -1;
  int x = 0, y = 0;  // top-left pixel of the slot
};

class GlyphAtlas {
 public:
  // Draws glyph `key` as coverage (one byte a pixel, rows of stride bytes) into a zeroed w x h area.
  using Drawer = std::function<void(uint64_t key, int w, int h, uint8_t* coverage, int stride)>;

  GlyphAtlas(int pageSize, Drawer drawer) : pageSize_(pageSize), drawer_(std::move(drawer)) {}
  // Pages that outlive the atlas keep what was drawn and drop what was owed.
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // A free w x h area (a new page when the current ones are full); page -1 when it cannot fit at all.
  AtlasSlot Allocate(int w, int h);
  // Owes the slot's pixels: glyph key is drawn into it when its page is next read.
  void Owe(const AtlasSlot& slot, int w, int h, uint64_t key);
  // Glyphs owed and not drawn yet.
  int OwedCount() const;

  int pageSize() const { return pageSize_; }
  const std::vector<TexturePtr>& pages() const { return pages_; }

 private:
  struct Shelf {
    int page, y, height, x;
  };
  struct Owed {
    AtlasSlot slot;
    int w, h;
    uint64_t key;
  };
  int AddPage();
  void Draw(int page, Texture& texture);

  int pageSize_;
  Drawer drawer_;
  std::vector<TexturePtr> pages_;
  std::vector<Shelf> shelves_;
  std::vector<int> pageFill_;            // y below the last shelf of each page
  std::vector<std::vector<Owed>> owed_;  // per page, in the order they were placed
  std::vector<uint8_t> scratch_;         // one glyph's coverage while it is drawn
};

}  // namespace engine::detail
