#pragma once
// Easing curves: map a tween's linear progress in [0, 1] to the fraction of the way it has moved.
// Every curve gives exactly 0 at 0 and exactly 1 at 1; back and elastic curves overshoot between.
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
  linear,
  inQuad,
  outQuad,
  inOutQuad,
  inCubic,
  outCubic,
  inOutCubic,
  inQuart,
  outQuart,
  inOutQuart,
  inSine,
  outSine,
  inOutSine,
  inExpo,
  outExpo,
  inOutExpo,
  inBack,
  outBack,
  inOutBack,
  inElastic,
  outElastic,
  inOutElastic,
  inBounce,
  outBounce,
  inOutBounce,
};

// The one ease of every tween that sets none: quick start, soft landing, no overshoot, so windows
// and pop-ins settle without a visible stop.
inline constexpr Ease kDefaultEase = Ease::outQuad;

// Progress outside [0, 1] is clamped.
float evaluate(Ease ease, float progress);

}  // namespace engine
