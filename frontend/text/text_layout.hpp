#pragma once
// Places the glyphs of a UTF-8 text in a box: lines break at the box width (between words, and
// between CJK characters, which need no spaces) and at newlines, then the block is aligned as the
// text element asks. Positions are pixels from the box's top-left corner, y down, each at the
// glyph's baseline origin. The buffers are kept between calls, so laying out the same texts every
// frame allocates nothing once they have grown.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/text.hpp"
#include "frontend/text/font_set.hpp"

namespace frontend {

struct PlacedGlyph {
  char32_t codepoint = 0;
  GlyphRef glyph;
  glm::vec2 origin{0.0f};
  float advance = 0.0f;
};

struct TextLine {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  float width = 0.0f;  // without the spaces that end it
};

class TextLayout {
 public:
  void run(const FontSet& fonts, std::string_view text, float size, glm::vec2 box,
           engine::TextAlignment alignment, bool wrap);

  const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
  const std::vector<TextLine>& lines() const { return lines_; }
  float lineHeight() const { return lineHeight_; }

 private:
  void endLine(std::size_t next);
  void align(float ascent, glm::vec2 box, engine::TextAlignment alignment);

  std::vector<PlacedGlyph> glyphs_;
  std::vector<TextLine> lines_;
  std::size_t lineStart_ = 0;
  float pen_ = 0.0f;
  float lineHeight_ = 0.0f;
};

// Whether lines may break next to this character without a space (CJK ideographs, kana, and
// their punctuation).
bool breaksFreely(char32_t codepoint);

}  // namespace frontend
