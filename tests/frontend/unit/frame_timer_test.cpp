// The debug panel's frame clock: a rolling average over the last frames, plotted oldest first.
#include "frontend/debug/frame_timer.hpp"

#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(FrameTimer, AveragesTheFramesItKeepsAndForgetsOlderOnes) {
  FrameTimer timer;
  // With no frames yet the rate is 0, not a division by no time.
  EXPECT_EQ(timer.framesPerSecond(), 0.0f);
  for (std::size_t i = 0; i < FrameTimer::kFrames; ++i) timer.add(0.1f);
  EXPECT_NEAR(timer.framesPerSecond(), 10.0f, 1e-3f);
  // A second full round pushes out each 100 ms frame; a single one left over would lift the
  // average above 20 ms.
  for (std::size_t i = 0; i < FrameTimer::kFrames; ++i) timer.add(0.02f);
  EXPECT_NEAR(timer.averageMilliseconds(), 20.0f, 1e-3f);
  EXPECT_EQ(timer.count(), FrameTimer::kFrames);
}

TEST(FrameTimer, PlotsOldestFirstAcrossTheWrap) {
  FrameTimer timer;
  // Frame i lasts i milliseconds. The three extra frames overwrite 0, 1 and 2, so the oldest kept
  // is 3.
  for (std::size_t i = 0; i < FrameTimer::kFrames + 3; ++i) {
    timer.add(static_cast<float>(i) / 1000.0f);
  }
  const auto& ms = timer.millisecondsInOrder();
  EXPECT_NEAR(ms.front(), 3.0f, 1e-3f);
  EXPECT_NEAR(ms.back(), static_cast<float>(FrameTimer::kFrames + 2), 1e-3f);
}

}  // namespace
}  // namespace frontend
