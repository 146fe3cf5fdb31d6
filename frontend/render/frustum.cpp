/*
 * Takes the six clip planes from a view-projection matrix and tests spheres against them.
 */
#include "frontend/render/frustum.hpp"

#include <glm/geometric.hpp>

namespace frontend {

Frustum::Frustum(const glm::mat4& m) {
  // glm indexes by column first, so a row takes one element from each column.
  const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 x = row(0);
  const glm::vec4 y = row(1);
  const glm::vec4 z = row(2);
  const glm::vec4 w = row(3);
  planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
  // Unit normals make the plane test a distance in world units, comparable with a radius.
  for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::mayContain(glm::vec3 centre, float radius) const {
  for (const glm::vec4& p : planes_) {
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  }
  return true;
}

}  // namespace frontend
