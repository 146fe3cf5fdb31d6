#include "engine/core/random.hpp"

#include <algorithm>

namespace engine {
namespace {

constexpr std::uint32_t kUnitSteps = 1u << 24;

}  // namespace

std::uint32_t Random::below(std::uint32_t bound) {
  // Multiply-and-shift, rejecting the few low products that would favour some results; the
  // division that finds them runs only when a product is near the edge.
  std::uint64_t product = std::uint64_t{engine_()} * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = std::uint64_t{engine_()} * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

float Random::value01() {
  return static_cast<float>(below(kUnitSteps + 1)) / static_cast<float>(kUnitSteps);
}

float Random::range(float min, float max) {
  const float t = value01();
  // Weighted sum rather than min + (max - min) * t, so t = 0 and t = 1 land exactly on the ends.
  const float value = min * (1.0f - t) + max * t;
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::rangeInt(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span =
      static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + below(span));
}

}  // namespace engine
