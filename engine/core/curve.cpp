#include "engine/core/curve.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Maps an offset past the start of a span of the given (positive) length back into the span.
float wrapOffset(float offset, float length, WrapMode mode) {
  switch (mode) {
    case WrapMode::clamp:
      return std::clamp(offset, 0.0f, length);
    case WrapMode::loop:
      return std::clamp(offset - std::floor(offset / length) * length, 0.0f, length);
    case WrapMode::pingPong: {
      const float twice = 2.0f * length;
      const float folded = std::clamp(offset - std::floor(offset / twice) * twice, 0.0f, twice);
      return length - std::abs(folded - length);
    }
  }
  return std::clamp(offset, 0.0f, length);
}

float hermite(const Keyframe& a, const Keyframe& b, float t) {
  const float span = b.time - a.time;
  const float s = (t - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * a.outTangent +
         (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * b.inTangent;
}

}  // namespace

float Curve::evaluate(float t) const {
  if (keys.empty()) return 0.0f;
  const Keyframe& first = keys.front();
  const Keyframe& last = keys.back();
  if (keys.size() == 1) return first.value;

  const float length = last.time - first.time;
  if (!(length > 0.0f)) return t < first.time ? first.value : last.value;
  if (t < first.time) t = first.time + wrapOffset(t - first.time, length, preWrap);
  if (t > last.time) t = first.time + wrapOffset(t - first.time, length, postWrap);
  // Written so that a NaN time reads as the last value.
  if (!(t < last.time)) return last.value;
  if (!(t > first.time)) return first.value;

  // t lies strictly inside the keyed span, so both keys exist and their times differ.
  const auto next = std::upper_bound(
      keys.begin(), keys.end(), t, [](float time, const Keyframe& key) { return time < key.time; });
  return hermite(*(next - 1), *next, t);
}

}  // namespace engine
