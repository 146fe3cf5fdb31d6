#include "engine/core/decimal_format.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace engine {
namespace {

TEST(FormatDecimal, RoundsTheHeldFloatTiesToEvenAndTrims) {
  struct Case {
    float value;
    int maxDecimals;
    const char* expected;
  };
  const std::array cases{
      Case{12.25f, 1, "12.2"},  // exact tie, down to even
      Case{2.75f, 1, "2.8"},    // exact tie, up to even
      Case{0.125f, 2, "0.12"},   Case{2.5f, 0, "2"},         Case{-1.5f, 0, "-2"},
      Case{1.005f, 2, "1"},      // held just below 1.005
      Case{0.165f, 2, "0.17"},   // held just above 0.165, so not a tie
      Case{1.005f, 5, "1.005"},  // the shortest form, not the binary expansion
      Case{7.0f, 2, "7"},        Case{100.0f, 0, "100"},     Case{10.5f, 3, "10.5"},
      Case{-12.75f, 1, "-12.8"}, Case{3.14159f, 3, "3.142"}, Case{0.1f, 9, "0.100000001"},
      Case{-0.001f, 2, "0"},                           // rounds to negative zero
      Case{-0.0f, 1, "0"},       Case{2.6f, -1, "3"},  // negative decimal counts read as none
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatDecimal(c.value, c.maxDecimals), c.expected)
        << c.value << " @" << c.maxDecimals;
}

TEST(FormatDecimal, NonFiniteValuesPrintZero) {
  constexpr auto kInf = std::numeric_limits<double>::infinity();
  for (const double value : {kInf, -kInf, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(formatDecimal(value, 2), "0");
}

}  // namespace
}  // namespace engine
