/*
 * Lays text out in one pass and aligns it in a second. run places glyphs along a pen that starts
 * at x 0 on each line and remembers the last spot where a break is allowed; endLine cuts there and
 * moves the glyphs after the cut to the new line's start. Only when all the line widths are known
 * does align shift the glyphs to their final place, so until then every y is 0.
 */
#include "frontend/text/text_layout.hpp"

#include <algorithm>

#include "frontend/text/utf8.hpp"

namespace frontend {

namespace {

bool isSpace(char32_t cp) {
  return cp == U' ' || cp == U'\t' || cp == 0x3000;
}

// Punctuation that must not start a line.
bool closesPhrase(char32_t cp) {
  switch (cp) {
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF01:
    case 0xFF1F:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF09:
    case 0x300D:
    case 0x300F:
    case U'!':
    case U'?':
    case U',':
    case U'.':
    case U':':
    case U';':
    case U')':
      return true;
    default:
      return false;
  }
}

}  // namespace

bool breaksFreely(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

void TextLayout::run(const FontSet& fonts, std::string_view text, float size, glm::vec2 box,
                     engine::TextAlignment alignment, bool wrap) {
  glyphs_.clear();
  lines_.clear();
  lineStart_ = 0;
  pen_ = 0.0f;
  lineHeight_ = fonts.lineHeight(size);
  const bool wraps = wrap && box.x > 0.0f;
  std::size_t breakAt = 0;  // where the next line would start; <= lineStart_ when there is none
  char32_t previous = 0;
  GlyphRef previousGlyph;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = decodeUtf8(text, pos);
    if (cp == U'\r') continue;
    if (cp == U'\n') {
      // Two newlines in a row give an empty line. breakAt needs no reset, as it cannot lie beyond
      // the new line's start.
      endLine(glyphs_.size());
      previous = 0;
      continue;
    }
    const GlyphRef glyph = fonts.find(cp);
    const float advance = fonts.advance(glyph, size);
    const bool lineHasGlyphs = glyphs_.size() > lineStart_;
    // A break falls after the spaces, never before them within a word gap, and closing punctuation
    // stays with the character it follows.
    if (lineHasGlyphs && !closesPhrase(cp) &&
        (isSpace(previous) || breaksFreely(cp) || breaksFreely(previous))) {
      breakAt = glyphs_.size();
    }
    float x = pen_ + (lineHasGlyphs ? fonts.kerning(previousGlyph, glyph, size) : 0.0f);
    // Spaces hang past the edge; the next word moves down instead.
    if (wraps && lineHasGlyphs && !isSpace(cp) && x + advance > box.x + 1e-3f) {
      // With glyphs 10 wide and a box of 45, the d of "ab cd" would end at 50, so the line is cut
      // before c, which moves from 30 to 0, and d lands at 10. Without a break spot the word
      // itself is split here.
      endLine(breakAt > lineStart_ ? breakAt : glyphs_.size());
      breakAt = 0;
      // endLine has moved the pen, so x is worked out again; a glyph that starts the new line has
      // no neighbour to kern with.
      x = glyphs_.size() > lineStart_ ? pen_ + fonts.kerning(previousGlyph, glyph, size) : 0.0f;
    }
    glyphs_.push_back({cp, glyph, {x, 0.0f}, advance});
    pen_ = x + advance;
    previous = cp;
    previousGlyph = glyph;
  }
  // Also runs for empty text, which therefore has one line of width 0.
  endLine(glyphs_.size());
  align(fonts.ascent(size), box, alignment);
}

// Closes the line before glyph `next`; the glyphs from `next` on start the new line at x 0.
void TextLayout::endLine(std::size_t next) {
  TextLine line{static_cast<std::uint32_t>(lineStart_),
                static_cast<std::uint32_t>(next - lineStart_), 0.0f};
  // Searches back for the last glyph that is not a space; a line of spaces keeps width 0.
  for (std::size_t i = next; i > lineStart_; --i) {
    const PlacedGlyph& g = glyphs_[i - 1];
    if (!isSpace(g.codepoint)) {
      line.width = g.origin.x + g.advance;
      break;
    }
  }
  lines_.push_back(line);
  // With no glyphs carried over, the shift is the whole pen position, which returns the pen to 0.
  const float shift = next < glyphs_.size() ? glyphs_[next].origin.x : pen_;
  for (std::size_t i = next; i < glyphs_.size(); ++i) glyphs_[i].origin.x -= shift;
  pen_ -= shift;
  lineStart_ = next;
}

void TextLayout::align(float ascent, glm::vec2 box, engine::TextAlignment alignment) {
  // Reads the alignment as three rows of three: 5 gives 5 % 3 = 2, so right, and 5 / 3 = 1, so
  // middle.
  const int code = static_cast<int>(alignment);
  const float across = static_cast<float>(code % 3) * 0.5f;  // left, centre, right
  const float down = static_cast<float>(code / 3) * 0.5f;    // upper, middle, lower
  const float blockHeight = lineHeight_ * static_cast<float>(lines_.size());
  // Two lines of 20 in the middle of a box 100 high start at (100 - 40) * 0.5 = 30. A block taller
  // than the box gets a negative top unless it is aligned to the upper edge.
  const float top = (box.y - blockHeight) * down;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const TextLine& line = lines_[i];
    const float left = (box.x - line.width) * across;
    const float baseline = top + ascent + lineHeight_ * static_cast<float>(i);
    for (std::uint32_t g = line.first; g < line.first + line.count; ++g) {
      glyphs_[g].origin += glm::vec2(left, baseline);
    }
  }
}

}  // namespace frontend
