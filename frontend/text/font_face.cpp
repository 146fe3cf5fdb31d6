/*
 * Loads a font file into memory and answers glyph queries through stb_truetype, which reads from
 * those bytes for as long as the face lives.
 */
#include "frontend/text/font_face.hpp"

#include <fstream>
#include <iterator>

namespace frontend {

std::unique_ptr<FontFace> FontFace::load(const std::filesystem::path& file, int index) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  // make_unique cannot reach the private constructor.
  std::unique_ptr<FontFace> face(new FontFace);
  face->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const unsigned char* data = face->bytes_.data();
  // Negative when the file has no face at that index.
  const int offset = stbtt_GetFontOffsetForIndex(data, index);
  if (offset < 0 || stbtt_InitFont(&face->info_, data, offset) == 0) return nullptr;
  stbtt_GetFontVMetrics(&face->info_, &face->ascent_, &face->descent_, &face->lineGap_);
  return face;
}

int FontFace::glyphIndex(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint));
}

// With 2048 units to the em, 16 pixels give 16 / 2048, so an advance of 1024 units becomes 8
// pixels.
float FontFace::scaleForEm(float pixels) const {
  return stbtt_ScaleForMappingEmToPixels(&info_, pixels);
}

int FontFace::advance(int glyph) const {
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&info_, glyph, &advance, &bearing);
  return advance;
}

int FontFace::kerning(int left, int right) const {
  return stbtt_GetGlyphKernAdvance(&info_, left, right);
}

}  // namespace frontend
