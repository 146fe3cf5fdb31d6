#include "engine/tween/tween_value.hpp"

#include "engine/core/euler.hpp"

namespace engine {

glm::vec4 interpolate(TweenValueType type, glm::vec4 a, glm::vec4 b, float t) {
  if (type == TweenValueType::rotation) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    using Traits = TweenValueTraits<glm::quat>;
    return Traits::pack(glm::slerp(Traits::unpack(a), Traits::unpack(b), t));
  }
  // Weighted sum rather than a + (b - a) * t, which can miss b by a rounding step at t = 1.
  return a * (1.0f - t) + b * t;
}

glm::vec4 applyOffset(TweenValueType type, glm::vec4 start, glm::vec3 offset) {
  if (type == TweenValueType::rotation) {
    using Traits = TweenValueTraits<glm::quat>;
    return Traits::pack(Traits::unpack(start) * math::fromEuler(offset));
  }
  return start + glm::vec4(offset, 0.0f);
}

}  // namespace engine
