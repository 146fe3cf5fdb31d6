#pragma once
// UTF-8 decoding one code point at a time. Malformed bytes decode as U+FFFD, so broken text still
// shows where it broke instead of vanishing.
#include <cstddef>
#include <string_view>

namespace frontend {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point at `pos` and advances `pos` past it; `pos` must be < text.size().
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace frontend
