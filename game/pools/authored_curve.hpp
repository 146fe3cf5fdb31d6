#pragma once
// A curve as configuration records author it: keys in content, the engine's curve built from them
// the first time it is read, so reading it every frame allocates nothing.
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/curve.hpp"

class AuthoredCurve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    static constexpr auto fields() {
      return std::tuple{engine::field("time", &Key::time), engine::field("value", &Key::value),
                        engine::field("inTangent", &Key::inTangent),
                        engine::field("outTangent", &Key::outTangent)};
    }
  };

  std::vector<Key> keys;

  float evaluate(float t) const {
    if (curve_.keys.size() != keys.size()) {
      curve_.keys.clear();
      for (const Key& k : keys) curve_.keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    }
    return curve_.evaluate(t);
  }

  static constexpr auto fields() { return std::tuple{engine::field("keys", &AuthoredCurve::keys)}; }

 private:
  mutable engine::Curve curve_;
};
