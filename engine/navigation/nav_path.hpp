#pragma once
// A path answered by the navigation: the corners to walk through and whether it reaches the
// target. Reused between queries so a steady stream of re-plans allocates nothing.
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

enum class NavPathStatus {
  none,      // no path: the start or the target is off the mesh
  partial,   // ends as close to the target as the mesh allows
  complete,  // ends at the target
};

struct NavPath {
  // From the start (snapped onto the mesh) to the end; empty when the status is none.
  std::vector<glm::vec3> corners;
  NavPathStatus status = NavPathStatus::none;

  bool complete() const { return status == NavPathStatus::complete; }
  // Metres along the corners.
  float length() const;
  // Keeps the corners' storage for the next query.
  void clear() {
    corners.clear();
    status = NavPathStatus::none;
  }
};

}  // namespace engine
