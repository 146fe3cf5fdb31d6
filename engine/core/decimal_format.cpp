#include "engine/core/decimal_format.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

constexpr int kMaxDecimals = 32;
// Sign, 309 integer digits of the largest double, the dot and the decimals.
constexpr std::size_t kBufferSize = 1 + 309 + 1 + kMaxDecimals;

}  // namespace

std::string formatDecimal(double value, int maxDecimals) {
  if (!std::isfinite(value)) return "0";
  const int decimals = std::clamp(maxDecimals, 0, kMaxDecimals);

  // to_chars with a precision rounds the exact value, ties to even.
  std::array<char, kBufferSize> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, decimals);
  if (error != std::errc{}) return "0";
  std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));

  if (text.find('.') != std::string_view::npos) {
    text.remove_suffix(text.size() - 1 - text.find_last_not_of('0'));
    if (text.back() == '.') text.remove_suffix(1);
  }
  if (text == "-0") return "0";
  return std::string(text);
}

}  // namespace engine
