/*
 * Picks a face for each character and turns that face's font units into pixels. find returns a
 * face and glyph pair, which advance and kerning take back to measure with the same face, while
 * ascent and line height come from the first face alone. An empty set still gives usable answers.
 */
#include "frontend/text/font_set.hpp"

#include "engine/core/log.hpp"
#include "frontend/text/utf8.hpp"

namespace frontend {

// The order of calls is the order of preference, and GlyphRef indices stay valid because faces are
// only appended.
bool FontSet::add(const std::filesystem::path& file, int index) {
  auto face = FontFace::load(file, index);
  if (!face) return false;
  faces_.push_back(std::move(face));
  return true;
}

GlyphRef FontSet::find(char32_t codepoint) const {
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    if (const int glyph = faces_[i]->glyphIndex(codepoint); glyph != 0) {
      return {static_cast<int>(i), glyph};
    }
  }
  if (faces_.empty()) return {};
  // This may itself be glyph 0 if the first face lacks the replacement character.
  return {0, faces_.front()->glyphIndex(kReplacementCharacter)};
}

bool FontSet::covers(char32_t codepoint) const {
  for (const auto& face : faces_) {
    if (face->glyphIndex(codepoint) != 0) return true;
  }
  return false;
}

float FontSet::ascent(float size) const {
  if (faces_.empty()) return 0.0f;
  const FontFace& f = *faces_.front();
  return static_cast<float>(f.ascent()) * f.scaleForEm(size);
}

float FontSet::lineHeight(float size) const {
  if (faces_.empty()) return size;
  const FontFace& f = *faces_.front();
  // The descent is negative, so subtracting it adds height: 1900 + 500 + 0 units at 2048 to the em
  // make 18.75 pixels at size 16.
  return static_cast<float>(f.ascent() - f.descent() + f.lineGap()) * f.scaleForEm(size);
}

float FontSet::advance(GlyphRef glyph, float size) const {
  if (faces_.empty()) return 0.0f;
  const FontFace& f = face(glyph.face);
  return static_cast<float>(f.advance(glyph.glyph)) * f.scaleForEm(size);
}

float FontSet::kerning(GlyphRef left, GlyphRef right, float size) const {
  // Glyph indices mean something only within their own face.
  if (faces_.empty() || left.face != right.face) return 0.0f;
  const FontFace& f = face(left.face);
  return static_cast<float>(f.kerning(left.glyph, right.glyph)) * f.scaleForEm(size);
}

FontSet loadDefaultFonts() {
  FontSet fonts;
  for (const auto& file : {kLatinFontFile, kCjkFontFile}) {
    if (!fonts.add(file)) engine::log::warn("The font {} cannot be read", file.string());
  }
  return fonts;
}

}  // namespace frontend
