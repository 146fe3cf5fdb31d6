/*
 * Draws once per flagged axis, in x, y, z order, so the flags decide how far the caller's
 * generator advances.
 */
#include "game/core/calculate.hpp"

namespace Calculate {

glm::vec3 RandomVector::XYZ(glm::vec2 interval, bool x, bool y, bool z) {
  glm::vec3 result{0.0f};
  if (x) result.x = random_->range(interval.x, interval.y);
  if (y) result.y = random_->range(interval.x, interval.y);
  if (z) result.z = random_->range(interval.x, interval.y);
  return result;
}

}  // namespace Calculate
