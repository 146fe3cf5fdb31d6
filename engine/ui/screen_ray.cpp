/*
 * Turns a screen pixel into a world-space ray by undoing a perspective projection: pixel to -1..1
 * coordinates, to a view-space direction, to world space.
 */
#include "engine/ui/screen_ray.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"

namespace engine {

ScreenRay screenPointToRay(const Camera& camera, glm::vec2 point, glm::vec2 screen) {
  const Transform& t = camera.entity().transform();
  const glm::quat rotation = t.rotation();
  // The same clamps the renderer's projection takes, so the ray meets what is drawn.
  const glm::vec2 pixels = glm::max(screen, glm::vec2(1.0f));
  const float halfHeight =
      std::tan(glm::radians(std::clamp(camera.fieldOfView(), 1.0f, 179.0f)) * 0.5f);
  // On a 200 by 100 screen with a 90 degree field of view, point (200, 50) gives ndc (1, 0) and
  // view (2, 0, 1).
  const glm::vec2 ndc = point / pixels * 2.0f - 1.0f;
  const glm::vec3 view{ndc.x * halfHeight * pixels.x / pixels.y, ndc.y * halfHeight, 1.0f};
  return {t.position(), glm::normalize(rotation * view)};
}

}  // namespace engine
