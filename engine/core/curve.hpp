#pragma once
// Animation curves: keyframes joined by cubic Hermite segments.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  // Slopes (value per unit time) arriving at and leaving the key.
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// How a curve reads before its first key (pre) and after its last (post).
enum class WrapMode {
  clamp,     // hold the end value
  loop,      // repeat the keyed span
  pingPong,  // repeat it, every other pass backwards
};

struct Curve {
  std::vector<Keyframe> keys;  // sorted by time
  WrapMode preWrap = WrapMode::clamp;
  WrapMode postWrap = WrapMode::clamp;

  // 0 without keys, the key's value with one. Does not allocate.
  float evaluate(float t) const;
};

}  // namespace engine
