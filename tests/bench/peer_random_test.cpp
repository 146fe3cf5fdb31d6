// The peer comparison's random sequence against what the peer engine printed for the same seeds
// and calls, so both sides keep placing the same field.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "peer_random.hpp"

namespace {

TEST(PeerRandomTest, RawDrawsFollowThePeersStream) {
  PeerRandom random(1);
  const std::vector<std::uint32_t> peer = {1811587497u, 683407368u, 2033395789u, 2375931748u};
  for (const std::uint32_t expected : peer) EXPECT_EQ(random.next(), expected);
}

struct FloatCase {
  std::uint64_t seed;
  float from;
  float to;
  std::vector<float> peer;  // as the peer printed them, to nine decimals
};

class PeerRandomFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(PeerRandomFloatTest, FloatsMatchThePeers) {
  const FloatCase& c = GetParam();
  PeerRandom random(c.seed);
  for (const float expected : c.peer) EXPECT_FLOAT_EQ(random.range(c.from, c.to), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, PeerRandomFloatTest,
    ::testing::Values(
        // The placement of the first two trees.
        FloatCase{
            1, -140.0f, 140.0f, {-47.723457336f, -62.553443909f, 2.746688843f, 67.766067505f}},
        // Unit floats; the third draw has five leading zeros, so it takes the short exponent.
        FloatCase{12345, 0.0f, 1.0f, {0.252041906f, 0.666673005f, 0.023081934f}},
        // A seed wider than 32 bits.
        FloatCase{9007199254740993ull, 0.0f, 10.0f, {3.446677685f, 8.068495750f}}));

TEST(PeerRandomTest, BoundedIntegersMatchThePeers) {
  PeerRandom trees(1);
  for (const int expected : {1497, 1368, 289, 748, 489, 1229}) {
    EXPECT_EQ(trees.rangeInclusive(0, 1499), expected);
  }
  // After three floats (two draws each) and with a range below zero.
  PeerRandom mixed(12345);
  for (int i = 0; i < 3; ++i) mixed.unit();
  for (const int expected : {-2, -1, 0, 5, 4}) EXPECT_EQ(mixed.rangeInclusive(-5, 5), expected);
}

TEST(PeerRandomTest, AFloatTakesTwoDraws) {
  PeerRandom random(1);
  for (int i = 0; i < 3; ++i) random.range(-140.0f, 140.0f);
  // The peer's seventh draw, printed after the same three floats.
  EXPECT_EQ(random.next(), 3391941925u);
}

}  // namespace
