#pragma once
// The navigation of unit tests of game code: every path is the straight segment and complete,
// unless the test marks the target unreachable.
#include <vector>

#include "engine/navigation/path_finder.hpp"

namespace engine {

class StraightLineNavigation : public PathFinder {
 public:
  // Targets inside the sphere cannot be reached: a path toward one is partial and stops where
  // the segment first touches the sphere (at the start, when it begins inside).
  void markUnreachable(glm::vec3 center, float radius);
  void clearUnreachable() { unreachable_.clear(); }

  bool findPath(glm::vec3 from, glm::vec3 to, NavPath& out) override;
  // Every point is on the mesh.
  bool samplePosition(glm::vec3 point, float maxDistance, glm::vec3& hit) override;

 private:
  struct Sphere {
    glm::vec3 center;
    float radius;
  };
  const Sphere* regionHolding(glm::vec3 point) const;

  std::vector<Sphere> unreachable_;
};

}  // namespace engine
