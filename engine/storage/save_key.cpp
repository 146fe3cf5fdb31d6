/*
 * Turns a save key into a file name by walking its bytes once and copying or escaping each piece.
 * ASCII bytes are judged one at a time; from 0x80 up, utf8Sequence decides whether a whole
 * character starts there, and unprintable whether it may stay readable.
 */
#include "engine/storage/save_key.hpp"

#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

// The ranges are spelled out so that the result does not depend on the locale, as isalnum would.
bool keptAscii(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == ' ';
}

// C1 controls and the space, line and paragraph separators: invisible or line-breaking in a
// file name.
bool unprintable(std::uint32_t codePoint) {
  return (codePoint >= 0x80 && codePoint <= 0xA0) || codePoint == 0x1680 ||
         (codePoint >= 0x2000 && codePoint <= 0x200A) || codePoint == 0x2028 ||
         codePoint == 0x2029 || codePoint == 0x202F || codePoint == 0x205F || codePoint == 0x3000;
}

bool continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence starting at `at` (Unicode table 3-7), 0 when there
// is none; `codePoint` receives its value.
std::size_t utf8Sequence(std::string_view text, std::size_t at, std::uint32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80;  // allowed range of the second byte
  unsigned char high = 0xBF;
  // Leads 0xC0 and 0xC1 could only start overlong forms, so the range begins at 0xC2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // Must come before byte(1) is read, since a key may end in the middle of a character.
  if (at + length > text.size()) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!continuation(byte(i))) return 0;
    // Each further byte adds six bits: for C3 A9 the lead leaves 3, and 3 * 64 + 0x29 gives 0xE9.
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  return length;
}

// The unsigned parameter keeps the shifted index within 0 to 15; "/" is 0x2F and becomes "%2F".
void appendEscaped(std::string& out, unsigned char c) {
  constexpr char digits[] = "0123456789ABCDEF";
  out += '%';
  out += digits[c >> 4];
  out += digits[c & 0x0F];
}

}  // namespace

std::optional<std::string> saveFileNameFor(std::string_view key) {
  if (key.empty() || key == "." || key == "..") return std::nullopt;
  std::string name;
  // The 5 is for ".json", so a key that needs no escaping fits without growing the string.
  name.reserve(key.size() + 5);
  std::size_t at = 0;
  while (at < key.size()) {
    const auto c = static_cast<unsigned char>(key[at]);
    if (c < 0x80) {
      if (keptAscii(c)) {
        name += static_cast<char>(c);
      } else {
        appendEscaped(name, c);
      }
      ++at;
      continue;
    }
    std::uint32_t codePoint = 0;
    const std::size_t length = utf8Sequence(key, at, codePoint);
    // Only this one byte is escaped and decoding resumes at the next, so FF C3 A9 becomes "%FF"
    // followed by the intact character.
    if (length == 0) {
      appendEscaped(name, c);
      ++at;
      continue;
    }
    for (std::size_t i = 0; i < length; ++i) {
      const auto byte = static_cast<unsigned char>(key[at + i]);
      // The character is escaped as a whole, byte by byte: U+0085 becomes "%C2%85".
      if (unprintable(codePoint)) {
        appendEscaped(name, byte);
      } else {
        name += static_cast<char>(byte);
      }
    }
    at += length;
  }
  name += ".json";
  return name;
}

}  // namespace engine
