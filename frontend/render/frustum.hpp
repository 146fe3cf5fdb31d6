#pragma once
// The six planes of a camera's view volume, for skipping objects that cannot be seen: with a
// software rasteriser every vertex costs, and most of an open world lies outside the view.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace frontend {

class Frustum {
 public:
  // From a view-projection matrix whose clip depth runs -1 to 1.
  explicit Frustum(const glm::mat4& viewProjection);

  // False only when the sphere lies wholly outside some plane.
  bool mayContain(glm::vec3 centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_;  // normalised; inside where dot(n, p) + d >= 0
};

}  // namespace frontend
