#pragma once
// The faces text is drawn with, in order of preference: a glyph comes from the first face that
// has it, so Latin text uses the primary face and Chinese labels the fallback. Characters no
// face has show as the primary face's replacement glyph.
#include <filesystem>
#include <memory>
#include <vector>

#include "frontend/text/font_face.hpp"

namespace frontend {

struct GlyphRef {
  int face = 0;   // index into the set
  int glyph = 0;  // 0 is the face's "missing" glyph
  friend bool operator==(const GlyphRef&, const GlyphRef&) = default;
};

// Where the desktop build finds its fonts (Debian's font packages).
inline const std::filesystem::path kLatinFontFile =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::filesystem::path kCjkFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class FontSet {
 public:
  // False (and the face left out) when the file cannot be read.
  bool add(const std::filesystem::path& file, int index = 0);
  bool empty() const { return faces_.empty(); }
  std::size_t size() const { return faces_.size(); }
  const FontFace& face(int index) const { return *faces_[static_cast<std::size_t>(index)]; }

  GlyphRef find(char32_t codepoint) const;
  // Whether some face really has the code point (not just the replacement).
  bool covers(char32_t codepoint) const;

  // Metrics at a font size in pixels (an em), from the primary face.
  float ascent(float size) const;
  float lineHeight(float size) const;
  float advance(GlyphRef glyph, float size) const;
  // Zero across faces.
  float kerning(GlyphRef left, GlyphRef right, float size) const;

 private:
  std::vector<std::unique_ptr<FontFace>> faces_;
};

// DejaVu Sans with WenQuanYi Micro Hei behind it; logs the fonts it cannot find.
FontSet loadDefaultFonts();

}  // namespace frontend
