/*
 * Caches glyphs as distance fields packed into one page of pixels. A first request goes through
 * render, which has stb_truetype make the field, reserves a place for it, copies it in and widens
 * the range of dirty rows; later requests only look up the entry. The user of the page uploads the
 * dirty rows and then calls clearDirty.
 */
#include "frontend/text/glyph_atlas.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace frontend {

GlyphAtlas::GlyphAtlas(const FontSet& fonts, int width, int height)
    : fonts_(&fonts),
      width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

const AtlasGlyph& GlyphAtlas::glyph(GlyphRef ref) {
  const std::uint64_t key = keyOf(ref);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // Blank results are stored too, so a glyph that found no room is not tried again. References to
  // entries stay valid as the map grows.
  return glyphs_.emplace(key, render(ref)).first->second;
}

void GlyphAtlas::clearDirty() {
  dirtyMin_ = 0;
  dirtyMax_ = 0;
}

AtlasGlyph GlyphAtlas::render(GlyphRef ref) {
  if (fonts_->empty()) return {};
  const FontFace& face = fonts_->face(ref.face);
  const float scale = face.scaleForEm(kBaseSize);
  // The field loses 128 / 5 = 25.6 per pixel, so it falls from 128 at the outline to 0 at the edge
  // of the padding.
  const float distanceScale = static_cast<float>(kEdgeValue) / kPadding;
  int w = 0;
  int h = 0;
  int xoff = 0;
  int yoff = 0;
  unsigned char* field = stbtt_GetGlyphSDF(&face.info(), scale, ref.glyph, kPadding,
                                           static_cast<unsigned char>(kEdgeValue), distanceScale,
                                           &w, &h, &xoff, &yoff);
  if (field == nullptr) return {};  // a blank glyph
  AtlasGlyph entry;
  int x = 0;
  int y = 0;
  if (reserve(w, h, x, y)) {
    for (int row = 0; row < h; ++row) {
      std::copy_n(field + static_cast<std::ptrdiff_t>(row) * w, w,
                  pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x);
    }
    // An empty range sits at row 0, so merging with it would mark every row from the top.
    if (!dirty()) {
      dirtyMin_ = y;
      dirtyMax_ = y + h;
    } else {
      dirtyMin_ = std::min(dirtyMin_, y);
      dirtyMax_ = std::max(dirtyMax_, y + h);
    }
    const auto fw = static_cast<float>(width_);
    const auto fh = static_cast<float>(height_);
    entry.uv = {x / fw, y / fh, (x + w) / fw, (y + h) / fh};
    entry.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
    entry.size = {static_cast<float>(w), static_cast<float>(h)};
  }
  stbtt_FreeSDF(field, nullptr);
  return entry;
}

// Shelf packing: glyphs of one size class sit side by side; a new shelf opens below when a row
// is full.
bool GlyphAtlas::reserve(int w, int h, int& x, int& y) {
  // At width 2048, a 30 pixel glyph at x 2030 would end at 2060, so it opens a new shelf. The
  // extra 1 keeps an empty pixel between neighbours.
  if (shelfX_ + w > width_) {
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (w > width_ || shelfY_ + h > height_) {
    if (!fullReported_) engine::log::warn("The glyph atlas is full; further glyphs stay blank");
    fullReported_ = true;
    return false;
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

}  // namespace frontend
