#pragma once
// What agents and game code ask of the navigation. The real answer comes from the Recast/Detour
// mesh; tests of game code use the straight-line fake.
#include <glm/vec3.hpp>

#include "engine/navigation/nav_path.hpp"

namespace engine {

class PathFinder {
 public:
  virtual ~PathFinder() = default;

  // Fills `out` (reusing its storage) and returns whether the path is complete.
  virtual bool findPath(glm::vec3 from, glm::vec3 to, NavPath& out) = 0;
  // The mesh point nearest `point` within `maxDistance`; false, leaving `hit` alone, when none is.
  virtual bool samplePosition(glm::vec3 point, float maxDistance, glm::vec3& hit) = 0;
};

}  // namespace engine
