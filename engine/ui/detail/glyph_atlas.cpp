#include "engine/ui/detail/glyph_atlas.h"

#include <cstring>
#include <memory>

namespace engine::detail {

namespace {
constexpr int kGap = 1;  // empty pixels between slots so filtering never reaches a neighbour
}

int GlyphAtlas::AddPage() {
  // One byte a pixel, rows stored as shelves fill them.
  auto page = std::make_shared<Texture>(pageSize_, pageSize_, Texture::Format::Coverage);
  page->filter = Texture::Filter::Linear;
  page->wrap = Texture::Wrap::Clamp;
  page->SetName("glyph atlas " + std::to_string(pages_.size()));
  pages_.push_back(std::move(page));
  pageFill_.push_back(0);
  return static_cast<int>(pages_.size()) - 1;
}

AtlasSlot GlyphAtlas::Allocate(int w, int h) {
  const int gw = w + kGap, gh = h + kGap;
  if (gw > pageSize_ || gh > pageSize_) return {};
  // The lowest fitting shelf that is not much taller than the glyph keeps waste small.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_)
    if (s.height >= gh && s.height <= gh + gh / 4 + 2 && s.x + gw <= pageSize_ &&
        (!best || s.height < best->height))
      best = &s;
  if (!best) {
    int page = pages_.empty() ? AddPage() : static_cast<int>(pages_.size()) - 1;
    if (pageFill_[page] + gh > pageSize_) page = AddPage();
    shelves_.push_back({page, pageFill_[page], gh, 0});
    pageFill_[page] += gh;
    best = &shelves_.back();
  }
  AtlasSlot slot{best->page, best->x, best->y};
  best->x += gw;
  return slot;
}

void GlyphAtlas::Write(const AtlasSlot& slot, int w, int h, const uint8_t* coverage, int stride) {
  if (slot.page < 0) return;
  std::vector<uint8_t>& px = pages_[slot.page]->MutableCoverage(slot.y + h);
  for (int row = 0; row < h; ++row) {
    uint8_t* dst = &px[static_cast<size_t>(slot.y + row) * pageSize_ + slot.x];
    std::memcpy(dst, coverage + static_cast<size_t>(row) * stride, static_cast<size_t>(w));
  }
}

}  // namespace engine::detail
