#pragma once
// Seedable random source. The draws are built from raw Mersenne Twister output only, so a seed
// gives the same sequence on every standard library.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static constexpr std::uint32_t kDefaultSeed = std::mt19937::default_seed;

  explicit Random(std::uint32_t seed = kDefaultSeed) : engine_(seed) {}

  void seed(std::uint32_t seed) { engine_.seed(seed); }

  // A uniform integer k in [0, 2^24] scaled by 2^-24: both 0 and 1 can come out, and every value
  // is exact in a float.
  float value01();

  // Uniform between min and max, both ends included (by value01). Works with min > max too.
  float range(float min, float max);

  // Uniform in [minInclusive, maxExclusive); min when the range is empty.
  int rangeInt(int minInclusive, int maxExclusive);

 private:
  // Uniform in [0, bound), without modulo bias.
  std::uint32_t below(std::uint32_t bound);

  std::mt19937 engine_;
};

}  // namespace engine
