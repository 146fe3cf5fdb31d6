/*
 * Checks what a keyframe curve returns inside its keys, on them and beyond both ends. Each test
 * builds a curve with curveOf or ramp, evaluates it at chosen times and compares the result with a
 * value worked out by hand or with the same curve at another time. Interpolation is tested first
 * with clamped ends, then wrapping on a straight ramp, where an expected value follows directly
 * from the wrapped time.
 */
#include "engine/core/curve.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Each key reads time, value, incoming tangent, outgoing tangent. Keys are given in ascending
// time, and both ends clamp unless told otherwise.
Curve curveOf(std::vector<Keyframe> keys, WrapMode pre = WrapMode::clamp,
              WrapMode post = WrapMode::clamp) {
  Curve curve;
  curve.keys = std::move(keys);
  curve.preWrap = pre;
  curve.postWrap = post;
  return curve;
}

TEST(Curve, EmptyAndSingleKey) {
  EXPECT_EQ(Curve{}.evaluate(0.5f), 0.0f);
  // One key spans no time, so there is nothing to loop or mirror over and its value holds
  // everywhere.
  const Curve single = curveOf({{2, 7, 1, 1}}, WrapMode::loop, WrapMode::pingPong);
  for (const float t : {-10.0f, 2.0f, 30.0f}) EXPECT_EQ(single.evaluate(t), 7.0f);
  // Keys sharing one time: the first holds before it, the last from it on.
  const Curve instant = curveOf({{1, 3, 0, 0}, {1, 4, 0, 0}});
  EXPECT_EQ(instant.evaluate(0.5f), 3.0f);
  EXPECT_EQ(instant.evaluate(1.5f), 4.0f);
}

TEST(Curve, HermiteSegmentsUseTangentsScaledByTheKeyInterval) {
  struct Case {
    const char* name;
    Curve curve;
    float t, expected;
  };
  // Flat tangents leave only the blend 3s² - 2s³, which at s = 0.25 is 0.1875 - 0.03125 = 0.15625.
  const std::array cases{
      // Tangents equal to the slope reproduce the line 1 + 2t across segments of any length.
      Case{"line, first segment", curveOf({{0, 1, 2, 2}, {1, 3, 2, 2}, {3, 7, 2, 2}}), 0.25f, 1.5f},
      Case{"line, second segment", curveOf({{0, 1, 2, 2}, {1, 3, 2, 2}, {3, 7, 2, 2}}), 2.9f, 6.8f},
      Case{"flat tangents ease", curveOf({{0, 0, 0, 0}, {1, 1, 0, 0}}), 0.25f, 0.15625f},
      // s = 0.25 on a span of 2: h10 * 2 * 1 + h11 * 2 * -1 = 0.28125 + 0.09375.
      Case{"tangents over a span of 2", curveOf({{0, 0, 0, 1}, {2, 0, -1, 0}}), 0.5f, 0.375f},
      Case{"on a middle key", curveOf({{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}}), 1.0f, 10.0f},
      Case{"after a middle key", curveOf({{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}}), 1.5f, 5.0f},
      Case{"step made of two keys at one time",
           curveOf({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}}), 1.0f, 5.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.evaluate(c.t), c.expected, 1e-5f) << c.name;
}

// A ramp from 0 at t = 2 to 1 at t = 4, so value (t - 2) / 2 inside the keys.
Curve ramp(WrapMode pre, WrapMode post) {
  // The tangents equal the slope, 1 / 2, which keeps the Hermite segment straight.
  return curveOf({{2, 0, 0.5f, 0.5f}, {4, 1, 0.5f, 0.5f}}, pre, post);
}

TEST(Curve, WrapModesOutsideTheKeys) {
  struct Case {
    WrapMode pre, post;
    float t, expected;
  };
  using enum WrapMode;
  // The span is 2. Looping, 8.5 lies 4.5 past the end; less two spans that is 0.5 into the ramp,
  // so 0.25. Mirrored, 4.5 reads as 3.5, so 0.75, while 7.5 is in the second, forward pass and
  // also reads as 3.5.
  const std::array cases{
      Case{clamp, clamp, -1, 0},          Case{clamp, clamp, 9, 1},
      Case{clamp, loop, 5, 0.5f},         Case{clamp, loop, 5.5f, 0.75f},
      Case{clamp, loop, 8.5f, 0.25f},      // two spans on
      Case{clamp, pingPong, 4.5f, 0.75f},  // first pass backwards
      Case{clamp, pingPong, 5.5f, 0.25f}, Case{clamp, pingPong, 7.5f, 0.75f},
      Case{loop, clamp, 1.5f, 0.75f},     Case{loop, clamp, -1.5f, 0.25f},
      Case{pingPong, clamp, 1.5f, 0.25f}, Case{pingPong, clamp, -1, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ramp(c.pre, c.post).evaluate(c.t), c.expected, 1e-5f) << c.t;
}

TEST(Curve, WrappedTimesMatchTheirImageInsideTheKeys) {
  struct Case {
    WrapMode mode;
    float outside, inside;
  };
  // Uneven keys with different end values, so that a time wrapped to the wrong place is likely to
  // show as a different value.
  const Curve keys = curveOf({{0, 0, 0, 3}, {0.4f, 2, 1, -1}, {1, 0.5f, 0, 0}});
  const std::array cases{
      Case{WrapMode::loop, 2.5f, 0.5f},     Case{WrapMode::loop, 1.2f, 0.2f},
      Case{WrapMode::loop, -0.7f, 0.3f},    Case{WrapMode::pingPong, 1.5f, 0.5f},
      Case{WrapMode::pingPong, 1.2f, 0.8f}, Case{WrapMode::pingPong, -0.3f, 0.3f},
      Case{WrapMode::pingPong, 2.3f, 0.3f},
  };
  for (const Case& c : cases) {
    // The same mode on both sides lets one table hold times before and after the keys. Ping-pong
    // repeats every 2 here, so 2.3 reads as 0.3.
    const Curve wrapped = curveOf(keys.keys, c.mode, c.mode);
    EXPECT_NEAR(wrapped.evaluate(c.outside), wrapped.evaluate(c.inside), 1e-5f) << c.outside;
  }
}

// Comparisons with NaN are false, so it counts as neither before nor after the keys; the result
// must still be the end value, even with no clamped side.
TEST(Curve, NanTimeReadsAsTheLastValue) {
  const Curve curve = ramp(WrapMode::loop, WrapMode::pingPong);
  EXPECT_EQ(curve.evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

}  // namespace
}  // namespace engine
