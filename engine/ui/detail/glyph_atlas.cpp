/*
 * Splits placing a glyph from drawing it: Allocate reserves a rectangle, Owe queues the glyph
 * under its page, and the page's deferred fill later runs Draw over the whole queue. pages_,
 * pageFill_ and owed_ grow together in AddPage and share the page index. Shelves fill left to
 * right and pages top to bottom; no slot is given back.
 */
#include "engine/ui/detail/glyph_atlas.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace engine::detail {

namespace {
constexpr int kGap = 1;  // empty pixels between slots so filtering never reaches a neighbour
}

GlyphAtlas::~GlyphAtlas() {
  // The fills point back here.
  for (const TexturePtr& page : pages_) page->DeferFill(nullptr);
}

int GlyphAtlas::AddPage() {
  // One byte a pixel, rows stored as shelves fill them.
  auto page = std::make_shared<Texture>(pageSize_, pageSize_, Texture::Format::Coverage);
  page->filter = Texture::Filter::Linear;
  page->wrap = Texture::Wrap::Clamp;
  page->SetName("glyph atlas " + std::to_string(pages_.size()));
  pages_.push_back(std::move(page));
  pageFill_.push_back(0);
  owed_.emplace_back();
  return static_cast<int>(pages_.size()) - 1;
}

AtlasSlot GlyphAtlas::Allocate(int w, int h) {
  const int gw = w + kGap, gh = h + kGap;
  if (gw > pageSize_ || gh > pageSize_) return {};
  // The lowest fitting shelf that is not much taller than the glyph keeps waste small.
  Shelf* best = nullptr;
  // A glyph 20 pixels tall has gh 21 and accepts shelves 21 to 28 high (21 + 5 + 2).
  for (Shelf& s : shelves_)
    if (s.height >= gh && s.height <= gh + gh / 4 + 2 && s.x + gw <= pageSize_ &&
        (!best || s.height < best->height))
      best = &s;
  if (!best) {
    int page = pages_.empty() ? AddPage() : static_cast<int>(pages_.size()) - 1;
    // New shelves open on the last page only; older pages still take glyphs on shelves they
    // already have.
    if (pageFill_[page] + gh > pageSize_) page = AddPage();
    shelves_.push_back({page, pageFill_[page], gh, 0});
    pageFill_[page] += gh;
    best = &shelves_.back();
  }
  AtlasSlot slot{best->page, best->x, best->y};
  best->x += gw;
  return slot;
}

void GlyphAtlas::Owe(const AtlasSlot& slot, int w, int h, uint64_t key) {
  if (slot.page < 0) return;
  std::vector<Owed>& owed = owed_[slot.page];
  owed.push_back({slot, w, h, key});
  Texture& page = *pages_[slot.page];
  // One pending fill serves the page's whole queue, so later glyphs just join it.
  if (!page.FillPending()) page.DeferFill([this, p = slot.page](Texture& t) { Draw(p, t); });
}

int GlyphAtlas::OwedCount() const {
  size_t n = 0;
  for (const auto& owed : owed_) n += owed.size();
  return static_cast<int>(n);
}

void GlyphAtlas::Draw(int page, Texture& texture) {
  std::vector<Owed> owed;
  // Emptying the queue first means each owed glyph is drawn once and OwedCount drops at once.
  owed.swap(owed_[page]);
  int rows = 0;
  for (const Owed& o : owed) rows = std::max(rows, o.slot.y + o.h);
  std::vector<uint8_t>& px = texture.MutableCoverage(rows);
  for (const Owed& o : owed) {
    scratch_.assign(static_cast<size_t>(o.w) * o.h, 0);
    drawer_(o.key, o.w, o.h, scratch_.data(), o.w);
    for (int row = 0; row < o.h; ++row)
      std::memcpy(&px[static_cast<size_t>(o.slot.y + row) * pageSize_ + o.slot.x],
                  &scratch_[static_cast<size_t>(row) * o.w], static_cast<size_t>(o.w));
  }
}

}  // namespace engine::detail
