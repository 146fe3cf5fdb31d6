/*
 * Computes easing curves from closed formulas without keeping any state. evaluate settles
 * everything at or beyond the ends and passes only progress strictly between 0 and 1 to curve,
 * which picks the formula. The bounce curves share outBounce, flipped or halved as needed.
 */
#include "engine/tween/ease.hpp"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the back curves: about 10% past the end.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Periods of the elastic curves, as fractions of a full turn.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas of equal steepness. As kGain is kSpan squared, the first reaches 1 at t = 1 /
// 2.75. The second dips to 0.75 at 1.5 / 2.75 and is back at 1 half a span unit later, since 0.5 *
// 0.5 + 0.75 = 1, so the pieces meet without a jump. Changing one constant alone breaks that.
float outBounce(float t) {
  constexpr float kGain = 7.5625f;
  constexpr float kSpan = 2.75f;
  if (t < 1.0f / kSpan) return kGain * t * t;
  if (t < 2.0f / kSpan) {
    t -= 1.5f / kSpan;
    return kGain * t * t + 0.75f;
  }
  if (t < 2.5f / kSpan) {
    t -= 2.25f / kSpan;
    return kGain * t * t + 0.9375f;
  }
  t -= 2.625f / kSpan;
  return kGain * t * t + 0.984375f;
}

float curve(Ease ease, float t) {
  switch (ease) {
    case Ease::linear:
      return t;
    case Ease::inQuad:
      return t * t;
    case Ease::outQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::inOutQuad:
      // Both halves give 0.5 at t = 0.5; the other inOut curves join there as well.
      return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::inCubic:
      return t * t * t;
    case Ease::outCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::inOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::inQuart:
      return t * t * t * t;
    case Ease::outQuart:
      return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::inOutQuart:
      return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
    case Ease::inSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::outSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::inOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::inExpo:
      return std::exp2(10.0f * t - 10.0f);
    case Ease::outExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::inOutExpo:
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                      : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::inBack:
      // Negative while t is below kBack / (kBack + 1), about 0.63: the value first pulls back
      // behind its start.
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::outBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::inOutBack: {
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      }
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
    }
    case Ease::inElastic:
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case Ease::outElastic:
      return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case Ease::inOutElastic:
      // At t = 0.5 the sine's argument is -1.125 * kElasticInOut, a quarter turn back, so the sine
      // is -1 and both halves meet at 0.5.
      return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) *
                          std::sin((20.0f * t - 11.125f) * kElasticInOut)) /
                            2.0f
                      : std::exp2(-20.0f * t + 10.0f) *
                                std::sin((20.0f * t - 11.125f) * kElasticInOut) / 2.0f +
                            1.0f;
    case Ease::inBounce:
      return 1.0f - outBounce(1.0f - t);
    case Ease::outBounce:
      return outBounce(t);
    case Ease::inOutBounce:
      // Each half runs a full bounce at double speed and half height: t = 0.25 gives (1 -
      // outBounce(0.5)) / 2, about 0.117.
      return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                      : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Every case returns, so only a value outside the enumerators gets here, and it moves linearly.
  return t;
}

}  // namespace

float evaluate(Ease ease, float progress) {
  // The exponential and elastic formulas miss their ends by a hair; the ends are pinned so a
  // finished tween lands exactly.
  if (!(progress > 0.0f)) return 0.0f;
  if (progress >= 1.0f) return 1.0f;
  return curve(ease, progress);
}

}  // namespace engine
