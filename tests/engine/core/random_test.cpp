/*
 * Checks the random generator in two ways: generators built from equal seeds must give equal
 * draws, and generators with fixed seeds must keep their draws inside the range and near the
 * expected mean or counts. Paired generators stay comparable only while both are asked for the
 * same draws in the same order, because a draw moves the generator on. The fixed seeds repeat the
 * same draws on every run.
 */
#include "engine/core/random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace engine {
namespace {

std::vector<float> drawMixed(Random& random) {
  std::vector<float> values;
  for (int i = 0; i < 50; ++i) {
    values.push_back(random.value01());
    values.push_back(random.range(-3.0f, 8.0f));
    values.push_back(static_cast<float>(random.rangeInt(-100, 100)));
  }
  return values;
}

TEST(Random, SameSeedSameSequence) {
  Random a(42);
  Random b(42);
  const std::vector<float> first = drawMixed(a);
  EXPECT_EQ(first, drawMixed(b));

  Random other(43);
  EXPECT_NE(first, drawMixed(other));

  a.seed(42);
  EXPECT_EQ(first, drawMixed(a));

  Random defaulted;
  Random explicitDefault(Random::kDefaultSeed);
  EXPECT_EQ(drawMixed(defaulted), drawMixed(explicitDefault));
}

TEST(Random, RangeStaysWithinBothEnds) {
  struct Case {
    float min, max;
  };
  // Includes a range without width and one with its ends swapped, so the bounds below are sorted
  // first: {2, -3} must stay within -3 and 2.
  const std::array cases{Case{-0.1f, 0.3f}, Case{5, 5}, Case{2, -3}, Case{-1e6f, 1e6f}};
  Random random(7);
  for (const Case& c : cases) {
    const float lo = std::fmin(c.min, c.max);
    const float hi = std::fmax(c.min, c.max);
    for (int i = 0; i < 10000; ++i) {
      const float value = random.range(c.min, c.max);
      ASSERT_GE(value, lo);
      ASSERT_LE(value, hi);
    }
  }
  double sum = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) sum += random.range(2.0f, 4.0f);
  EXPECT_NEAR(sum / kDraws, 3.0, 0.02);
}

// Sampling an end takes about 2^24 draws, so the ends are checked through the construction:
// value01 is a uniform integer in [0, 2^24], both ends included, over 2^24.
TEST(Random, Value01IsAnInclusive24BitStep) {
  constexpr int kSteps = 1 << 24;
  Random unit(2024);
  Random integer(2024);
  for (int i = 0; i < 10000; ++i) {
    const float value = unit.value01();
    // The comparison can be exact: scaling by a power of two loses nothing, and a float holds
    // every integer up to 2^24.
    ASSERT_EQ(value * static_cast<float>(kSteps),
              static_cast<float>(integer.rangeInt(0, kSteps + 1)))
        << "draw " << i;
  }
}

TEST(Random, RangeIntCoversHalfOpenRangeEvenly) {
  Random random(99);
  std::array<int, 4> counts{};
  constexpr int kDraws = 40000;
  for (int i = 0; i < kDraws; ++i) {
    const int value = random.rangeInt(-2, 2);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 2);
    ++counts[static_cast<std::size_t>(value + 2)];
  }
  for (const int count : counts) EXPECT_NEAR(count, kDraws / 4, kDraws / 40);

  // This range is wider than an int can count, so max - min would overflow in int arithmetic.
  for (int i = 0; i < 1000; ++i) {
    const int wide = random.rangeInt(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
  }
}

TEST(Random, RangeIntEmptyRangeGivesMin) {
  struct Case {
    int min, max;
  };
  Random random;
  for (const Case& c : {Case{5, 5}, Case{5, 2}, Case{INT_MAX, INT_MIN}})
    EXPECT_EQ(random.rangeInt(c.min, c.max), c.min);
}

}  // namespace
}  // namespace engine
