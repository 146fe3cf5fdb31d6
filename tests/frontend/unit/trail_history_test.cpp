// Trail history: the points a moving entity leaves, forgotten after the trail's time.
#include "frontend/render/trail_history.hpp"

#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(TrailHistory, KeepsThePointsOfTheLastTrailTimeOldestFirst) {
  TrailHistory h;
  for (int i = 0; i < 10; ++i) h.record({static_cast<float>(i), 0, 0}, i * 0.1, 0.35f);
  // The last point is recorded at 0.9 s, so with a trail time of 0.35 s those from 0.55 s on stay:
  // 0.6, 0.7, 0.8 and 0.9.
  ASSERT_EQ(h.size(), 4u);
  EXPECT_FLOAT_EQ(h[0].position.x, 6.0f);
  EXPECT_FLOAT_EQ(h[3].position.x, 9.0f);
}

TEST(TrailHistory, ARestingEntityShrinksItsTrailToNothingBehindIt) {
  TrailHistory h;
  h.record({0, 0, 0}, 0.0, 0.5f);
  h.record({1, 0, 0}, 0.1, 0.5f);
  // Several of these records fall within the last 0.5 s, yet one point remains, so repeats of a
  // resting position must not pile up.
  for (int i = 2; i < 20; ++i) h.record({1, 0, 0}, i * 0.1, 0.5f);
  EXPECT_EQ(h.size(), 1u);
}

TEST(TrailHistory, ALongTrailKeepsItsNewestPoints) {
  TrailHistory h;
  const std::size_t total = TrailHistory::kCapacity + 10;
  // All points share time 0, so none expires and only the capacity pushes out the first ten.
  for (std::size_t i = 0; i < total; ++i) h.record({static_cast<float>(i), 0, 0}, 0.0, 100.0f);
  EXPECT_EQ(h.size(), TrailHistory::kCapacity);
  EXPECT_FLOAT_EQ(h[h.size() - 1].position.x, static_cast<float>(total - 1));
  EXPECT_FLOAT_EQ(h[0].position.x, 10.0f);
}

}  // namespace
}  // namespace frontend
