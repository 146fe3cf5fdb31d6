// The clocks: scaled and unscaled frame time, game time, fixed steps and clamping.
#include "engine/core/time.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/runtime_fixture.hpp"

namespace engine {
namespace {

using test_support::addRecorder;
using test_support::Recorder;

struct ClockCase {
  const char* name;
  float scale;
  float step;
  std::vector<float> frames;
  // The delta values describe the last frame, while the times and fixedSteps below add up over all
  // frames.
  float deltaTime;
  float unscaledDeltaTime;
  double time;
  double unscaledTime;
  int fixedSteps;
};

class ClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTest, AdvancesByTheScaledFrameAndOwesFixedStepsForGameTime) {
  const ClockCase& c = GetParam();
  Time time;
  time.setTimeScale(c.scale);
  time.setFixedDeltaTime(c.step);
  int fixedSteps = 0;
  for (float seconds : c.frames) {
    // A frame adds its scaled time to what the fixed steps owe, and the loop takes steps until
    // less than one is left. The rest carries over: a frame of 1/60 s is shorter than a step of
    // 0.02 s, so some frames owe none, yet 60 of them make 1 s and 50 steps.
    time.beginFrame(seconds);
    while (time.takeFixedStep()) ++fixedSteps;
  }

  EXPECT_FLOAT_EQ(time.deltaTime(), c.deltaTime);
  EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), c.unscaledDeltaTime);
  // The sums are compared with a tolerance because 1/60 has no exact float value and its error
  // adds up over 60 frames.
  EXPECT_NEAR(time.time(), c.time, 1e-5);
  EXPECT_NEAR(time.unscaledTime(), c.unscaledTime, 1e-5);
  EXPECT_EQ(fixedSteps, c.fixedSteps);
  EXPECT_EQ(time.frameCount(), c.frames.size());
}

// Quarters are exact in binary, so the step counts built on them do not hang on rounding: at half
// speed a frame gives 0.125 s, exactly one step.
const std::vector<float> kFourQuarters(4, 0.25f);

INSTANTIATE_TEST_SUITE_P(
    Clocks, ClockTest,
    ::testing::Values(
        ClockCase{"RealTime", 1.0f, 0.125f, kFourQuarters, 0.25f, 0.25f, 1.0, 1.0, 8},
        ClockCase{"HalfSpeed", 0.5f, 0.125f, kFourQuarters, 0.125f, 0.25f, 0.5, 1.0, 4},
        ClockCase{"DoubleSpeed", 2.0f, 0.125f, kFourQuarters, 0.5f, 0.25f, 2.0, 1.0, 16},
        ClockCase{"Frozen", 0.0f, 0.125f, kFourQuarters, 0.0f, 0.25f, 0.0, 1.0, 0},
        ClockCase{"SixtiethsWithTheDefaultStep", 1.0f, 0.02f, std::vector<float>(60, 1.0f / 60),
                  1.0f / 60, 1.0f / 60, 1.0, 1.0, 50},
        ClockCase{"LongFrameClamped",
                  1.0f,
                  0.125f,
                  {2.0f},
                  Time::kMaximumDeltaTime,
                  Time::kMaximumDeltaTime,
                  Time::kMaximumDeltaTime,
                  Time::kMaximumDeltaTime,
                  2},
        ClockCase{"NegativeFrameCountsAsNone", 1.0f, 0.125f, {-0.5f}, 0.0f, 0.0f, 0.0, 0.0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
  float scale;
  // Covers four frames, the one run by load included: 4 * 0.25 s * scale / 0.125 s gives 8 steps
  // at full speed, 4 at half speed and none when frozen.
  int fixedUpdates;
};

class FrameClockTest : public test_support::RuntimeFixture,
                       public ::testing::WithParamInterface<ScaleCase> {};

// What components read: the step length inside fixed steps, the scaled frame time elsewhere.
TEST_P(FrameClockTest, ComponentsReadTheStepInFixedStepsAndTheScaledFrameElsewhere) {
  int fixedUpdates = 0;
  int updates = 0;
  defineWorld("Clock", [&](World& w) {
    Recorder& probe = addRecorder(w.createEntity("Probe"));
    // The probe is kept as a copied pointer, since the reaction is called long after the
    // world-building function and its local reference are gone.
    probe.reaction = [&, owner = &probe](std::string_view hook) {
      const Time& t = owner->time();
      if (hook == "fixedUpdate") {
        ++fixedUpdates;
        EXPECT_TRUE(t.inFixedStep());
        EXPECT_FLOAT_EQ(t.deltaTime(), 0.125f);
      } else if (hook == "update") {
        ++updates;
        EXPECT_FALSE(t.inFixedStep());
        EXPECT_FLOAT_EQ(t.deltaTime(), kFrame * GetParam().scale);
        EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), kFrame);
      }
    };
  });
  // Both settings come before load, because loading already runs a frame that must count with
  // them.
  runtime.time().setFixedDeltaTime(0.125f);
  runtime.time().setTimeScale(GetParam().scale);

  load("Clock");
  frames(3);

  EXPECT_EQ(fixedUpdates, GetParam().fixedUpdates);
  // Updates follow frames and not game time, so the count is the same at every scale, even zero.
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(runtime.time().frameCount(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Scales, FrameClockTest,
                         ::testing::Values(ScaleCase{1.0f, 8}, ScaleCase{0.5f, 4},
                                           ScaleCase{0.0f, 0}));

}  // namespace
}  // namespace engine
