/*
 * Turns a camera's transform and lens settings, or a fixed viewpoint, into the axes and matrices
 * of a CameraView. Both ways go through makeView; its callers then fill in the background.
 */
#include "frontend/render/camera_view.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/entity.hpp"
#include "engine/render/camera.hpp"

namespace frontend {

namespace {

CameraView makeView(glm::vec3 position, glm::vec3 forward, glm::vec3 up, float fovDegrees,
                    float nearClip, float farClip, glm::ivec2 viewport) {
  CameraView v;
  v.position = position;
  v.forward = forward;
  // Left-handed order: up (0,1,0) x forward (0,0,1) gives right (1,0,0). Up is then worked out
  // again so the three axes are perpendicular even if the given up was tilted; it must not be
  // parallel to forward.
  v.right = glm::normalize(glm::cross(up, forward));
  v.up = glm::cross(forward, v.right);
  const float aspect =
      static_cast<float>(std::max(viewport.x, 1)) / static_cast<float>(std::max(viewport.y, 1));
  v.view = glm::lookAtLH(position, position + forward, up);
  // The limits keep the projection finite: a viewport of zero height counts as 1 pixel, and near
  // and far both at 0.3 become 0.3 and 0.31.
  v.projection =
      glm::perspectiveLH_NO(glm::radians(std::clamp(fovDegrees, 1.0f, 179.0f)), aspect,
                            std::max(nearClip, 0.001f), std::max(farClip, nearClip + 0.01f));
  v.viewProjection = v.projection * v.view;
  return v;
}

}  // namespace

CameraView viewOf(const engine::Camera& camera, glm::ivec2 viewport) {
  const engine::Transform& t = camera.entity().transform();
  CameraView v = makeView(t.position(), t.forward(), t.up(), camera.fieldOfView(),
                          camera.nearClip(), camera.farClip(), viewport);
  v.background = camera.backgroundColor();
  return v;
}

CameraView fallbackView(glm::ivec2 viewport) {
  const glm::vec3 position{0.0f, 14.0f, -14.0f};
  // The direction from the position to the origin, which looks down at 45 degrees.
  const glm::vec3 forward = glm::normalize(-position);
  CameraView v = makeView(position, forward, {0.0f, 1.0f, 0.0f}, 60.0f, 0.3f, 1000.0f, viewport);
  v.background = {0.45f, 0.7f, 0.9f, 1.0f};
  return v;
}

}  // namespace frontend
