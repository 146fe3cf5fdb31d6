/*
 * Splits the lead byte into payload bits, a count of continuation bytes and the smallest value
 * that length may encode, then folds in the continuation bytes and checks the result.
 */
#include "frontend/text/utf8.hpp"

namespace frontend {

char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
    minimum = 0x10000;
  } else {
    return kReplacementCharacter;
  }
  for (int i = 0; i < extra; ++i) {
    // A truncated tail leaves `pos` at text.size(), so a caller's loop still ends.
    if (pos >= text.size()) return kReplacementCharacter;
    const auto next = static_cast<unsigned char>(text[pos]);
    if ((next & 0xC0) != 0x80) return kReplacementCharacter;  // the next sequence starts here
    cp = (cp << 6) | (next & 0x3F);
    ++pos;
  }
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  // C0 80 yields cp = 0, below its minimum of 0x80, so the overlong form is refused.
  if (cp < minimum || cp > 0x10FFFF || surrogate) return kReplacementCharacter;
  return cp;
}

}  // namespace frontend
