// Easing curves against values worked out by hand from their equations.
#include <gtest/gtest.h>

#include "engine/tween/ease.hpp"

namespace engine {
namespace {

// The expected values of one curve at progress 0.25, 0.5 and 0.75; the name only labels failures.
struct EaseCase {
  Ease ease;
  const char* name;
  float quarter, half, threeQuarters;
};

constexpr EaseCase kCases[] = {
    {Ease::linear, "linear", 0.25f, 0.5f, 0.75f},
    {Ease::inQuad, "inQuad", 0.0625f, 0.25f, 0.5625f},
    {Ease::outQuad, "outQuad", 0.4375f, 0.75f, 0.9375f},
    {Ease::inOutQuad, "inOutQuad", 0.125f, 0.5f, 0.875f},
    {Ease::inCubic, "inCubic", 0.015625f, 0.125f, 0.421875f},
    {Ease::outCubic, "outCubic", 0.578125f, 0.875f, 0.984375f},
    {Ease::inOutCubic, "inOutCubic", 0.0625f, 0.5f, 0.9375f},
    {Ease::inQuart, "inQuart", 0.00390625f, 0.0625f, 0.31640625f},
    {Ease::outQuart, "outQuart", 0.68359375f, 0.9375f, 0.99609375f},
    {Ease::inOutQuart, "inOutQuart", 0.03125f, 0.5f, 0.96875f},
    {Ease::inSine, "inSine", 0.0761205f, 0.2928932f, 0.6173166f},
    {Ease::outSine, "outSine", 0.3826834f, 0.7071068f, 0.9238795f},
    {Ease::inOutSine, "inOutSine", 0.1464466f, 0.5f, 0.8535534f},
    {Ease::inExpo, "inExpo", 0.0055243f, 0.03125f, 0.1767767f},
    {Ease::outExpo, "outExpo", 0.8232233f, 0.96875f, 0.9944757f},
    {Ease::inOutExpo, "inOutExpo", 0.015625f, 0.5f, 0.984375f},
    {Ease::inBack, "inBack", -0.0641366f, -0.0876975f, 0.1825903f},
    {Ease::outBack, "outBack", 0.8174097f, 1.0876975f, 1.0641366f},
    {Ease::inOutBack, "inOutBack", -0.0996818f, 0.5f, 1.0996818f},
    {Ease::inElastic, "inElastic", -0.0055243f, -0.015625f, 0.0883883f},
    {Ease::outElastic, "outElastic", 0.9116117f, 1.015625f, 1.0055243f},
    {Ease::inOutElastic, "inOutElastic", 0.0119694f, 0.5f, 0.9880306f},
    {Ease::inBounce, "inBounce", 0.0273438f, 0.234375f, 0.5273438f},
    {Ease::outBounce, "outBounce", 0.4726563f, 0.765625f, 0.9726563f},
    {Ease::inOutBounce, "inOutBounce", 0.1171875f, 0.5f, 0.8828125f},
};

// The tolerance covers table entries rounded to seven decimals, such as those of the sine and expo
// curves.
TEST(Ease, MatchesKnownValuesInside) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(evaluate(c.ease, 0.25f), c.quarter, 1e-6f);
    EXPECT_NEAR(evaluate(c.ease, 0.5f), c.half, 1e-6f);
    EXPECT_NEAR(evaluate(c.ease, 0.75f), c.threeQuarters, 1e-6f);
  }
}

// Equality is exact here because a tween has to land on its end value. The bare inExpo equation,
// 2^(10t - 10), gives about 0.00098 at t = 0, so the ends need handling of their own.
TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(evaluate(c.ease, 1.0f), 1.0f);
    // Progress past either end holds the end.
    EXPECT_EQ(evaluate(c.ease, -0.5f), 0.0f);
    // Without the clamp, inQuad would give 2.25 here.
    EXPECT_EQ(evaluate(c.ease, 1.5f), 1.0f);
  }
}

}  // namespace
}  // namespace engine
