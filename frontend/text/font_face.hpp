#pragma once
// One TrueType face read from a font file (a face inside a collection for .ttc files).
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <stb/stb_truetype.h>

namespace frontend {

class FontFace {
 public:
  // Null when the file is missing or holds no usable face at `index`.
  static std::unique_ptr<FontFace> load(const std::filesystem::path& file, int index = 0);

  // 0 when the face has no glyph for the code point.
  int glyphIndex(char32_t codepoint) const;
  // Font units to pixels for an em of `pixels`, so that faces of one size look alike.
  float scaleForEm(float pixels) const;
  // In font units.
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }  // negative
  int lineGap() const { return lineGap_; }
  int advance(int glyph) const;
  int kerning(int left, int right) const;

  const stbtt_fontinfo& info() const { return info_; }

 private:
  FontFace() = default;

  std::vector<unsigned char> bytes_;  // stbtt_fontinfo points into these
  stbtt_fontinfo info_{};
  int ascent_ = 0;
  int descent_ = 0;
  int lineGap_ = 0;
};

}  // namespace frontend
