#pragma once
// The random sequence the peer places its trees and enemies with, so that both sides build the
// same field from seed 1: a PCG32 stream on the generator's default increment, with the peer's
// ways of turning draws into floats and bounded integers (checked against what the peer prints).
#include <bit>
#include <cmath>
#include <cstdint>

#include <pcg_random.hpp>

class PeerRandom {
 public:
  explicit PeerRandom(std::uint64_t seed) : pcg_(seed, kDefaultStream) {}

  std::uint32_t next() { return pcg_(); }

  // In [0, 1]. One draw picks the power of two (its leading zeros, each halving the value), the
  // next fills the mantissa with its top and bottom bits set, so small values keep their
  // precision.
  float unit() {
    const std::uint32_t exponentDraw = next();
    if (exponentDraw == 0) return 0.0f;
    const std::uint32_t mantissa = next() | 0x80000001u;
    return std::ldexp(static_cast<float>(mantissa), -32 - std::countl_zero(exponentDraw));
  }

  float range(float from, float to) { return unit() * (to - from) + from; }

  // In [from, to], both ends included, by remainder as the peer does (its small bias included).
  int rangeInclusive(int from, int to) {
    const auto span = static_cast<std::uint32_t>(to - from) + 1u;
    return from + static_cast<int>(next() % span);
  }

 private:
  // The stream PCG32 picks when none is given (its reference increment).
  static constexpr std::uint64_t kDefaultStream = 1442695040888963407ull;
  pcg32 pcg_;
};
