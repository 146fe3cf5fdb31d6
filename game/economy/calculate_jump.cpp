/*
 * Builds the arc by adding a fixed x and z step to a point while the climb shrinks by a constant
 * amount, then puts the target in the last slot.
 */
#include "game/economy/calculate_jump.hpp"

#include <cmath>

namespace Calculate {

std::vector<glm::vec3> Jump::SearhPathToTarget(glm::vec3 origin, glm::vec3 target, float smooth,
                                               float height) const {
  std::vector<glm::vec3> path;
  SearhPathToTarget(origin, target, smooth, height, path);
  return path;
}

void Jump::SearhPathToTarget(glm::vec3 origin, glm::vec3 target, float smooth, float height,
                             std::vector<glm::vec3>& path) const {
  path.clear();
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(smooth > 0.0f)) return;
  path.resize(static_cast<std::size_t>(smooth) + 1);
  const float stepX = (target.x - origin.x) / smooth;
  const float stepZ = (target.z - origin.z) / smooth;
  const float h = std::abs(stepZ) + std::abs(stepX) * height;
  float d = (target.y - origin.y) / 5.0f + h;
  // From (0, 0, 0) to (10, 0, 0) with smooth 5 and height 2, d starts at 4 and loses 1.6 a step:
  // the heights are 4, 6.4, 7.2, 6.4 and 4, then the target's 0.
  const float c = h / (smooth * 0.5f);
  glm::vec3 point = origin;
  for (std::size_t i = 0; static_cast<float>(i) < smooth && i < path.size(); ++i) {
    point += glm::vec3(stepX, d, stepZ);
    path[i] = point;
    d -= c;
  }
  path.back() = target;
}

}  // namespace Calculate
