#pragma once
// Glyphs rendered once, on first use, as signed distance fields into one single-channel page, so
// one entry serves every font size and world-space labels stay sharp when scaled. The page lives
// in memory; the renderer uploads it when it has changed.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "frontend/text/font_set.hpp"

namespace frontend {

struct AtlasGlyph {
  glm::vec4 uv{0.0f};      // min u, min v, max u, max v
  glm::vec2 offset{0.0f};  // top-left from the baseline origin, y down, at the base size
  glm::vec2 size{0.0f};    // at the base size; zero for blank glyphs such as spaces
  bool visible() const { return size.x > 0.0f && size.y > 0.0f; }
};

class GlyphAtlas {
 public:
  // The em size glyphs are rendered at, and the distance field's reach in pixels around them.
  static constexpr float kBaseSize = 40.0f;
  static constexpr int kPadding = 5;
  // The field value at a glyph's outline, out of 255.
  static constexpr int kEdgeValue = 128;

  explicit GlyphAtlas(const FontSet& fonts, int width = 2048, int height = 2048);

  // The entry for a glyph, rendering it when first asked for. A full page yields blank entries
  // (logged once) rather than overwriting glyphs in use.
  const AtlasGlyph& glyph(GlyphRef ref);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Rows touched since the last clearDirty(); empty when min >= max.
  int dirtyMinRow() const { return dirtyMin_; }
  int dirtyMaxRow() const { return dirtyMax_; }
  bool dirty() const { return dirtyMin_ < dirtyMax_; }
  void clearDirty();
  std::size_t glyphCount() const { return glyphs_.size(); }

 private:
  static std::uint64_t keyOf(GlyphRef ref) {
    return (static_cast<std::uint64_t>(ref.face) << 32) | static_cast<std::uint32_t>(ref.glyph);
  }
  AtlasGlyph render(GlyphRef ref);
  bool reserve(int w, int h, int& x, int& y);

  const FontSet* fonts_;
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  int dirtyMin_ = 0;
  int dirtyMax_ = 0;
  bool fullReported_ = false;
};

}  // namespace frontend
