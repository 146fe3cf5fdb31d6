#pragma once
// The arc that flying pieces follow: a few points climbing and falling toward the target.
#include <glm/vec3.hpp>
#include <vector>

namespace Calculate {

class Jump {
 public:
  // (whole part of smooth) + 1 points, the last exactly on the target; empty when smooth <= 0.
  // The height factor weighs only the x step.
  std::vector<glm::vec3> SearhPathToTarget(glm::vec3 origin, glm::vec3 target, float smooth,
                                           float height) const;
  // The same into `path`, whose storage is reused from one flight to the next.
  void SearhPathToTarget(glm::vec3 origin, glm::vec3 target, float smooth, float height,
                         std::vector<glm::vec3>& path) const;
};

}  // namespace Calculate
