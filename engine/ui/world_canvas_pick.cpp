/*
 * Finds the UI element under a screen point among the world-space canvases. The point becomes one
 * ray from the main camera; each active world-space root canvas is intersected with it in its own
 * local space, and the resulting plane point goes to the canvas hit test. The loop carries the
 * nearest element so far and its distance, so a canvas only replaces it when something on it was
 * really hit.
 */
#include "engine/ui/world_canvas_pick.hpp"

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_hit.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_ray.hpp"

namespace engine {

namespace {

struct PlaneHit {
  glm::vec2 point;  // in the canvas's layout plane
  float distance;   // along the ray
};

// The layout works in the root's own x-y plane; the root's placement puts it in the world.
std::optional<PlaneHit> meetPlane(const Transform& root, const ScreenRay& ray, float nearClip,
                                  float farClip) {
  const glm::mat4 toWorld = root.localToWorld();
  const float det = glm::determinant(toWorld);
  // A root scaled to zero on some axis has no usable inverse.
  if (!std::isfinite(det) || std::abs(det) < 1e-12f) return std::nullopt;  // squashed flat
  const glm::mat4 toLocal = glm::inverse(toWorld);
  // With w = 1 the origin takes the root's translation; with w = 0 the direction takes only
  // rotation and scale.
  const glm::vec3 origin{toLocal * glm::vec4(ray.origin, 1.0f)};
  const glm::vec3 direction{toLocal * glm::vec4(ray.direction, 0.0f)};
  if (std::abs(direction.z) < 1e-9f) return std::nullopt;  // seen edge-on
  // The local parameter equals the world one: the direction was mapped, not renormalised.
  const float distance = -origin.z / direction.z;
  // Local origin z -4 and direction z 0.5 give distance 8; a plane behind the camera gives a
  // negative one. The negated test also rejects NaN.
  if (!(distance >= nearClip && distance <= farClip)) return std::nullopt;
  const glm::vec3 at = origin + direction * distance;
  return PlaneHit{{at.x, at.y}, distance};
}

}  // namespace

Entity* pickWorldCanvases(World& world, const CanvasSystem& canvases, glm::vec2 point) {
  const Camera* camera = Camera::main(world);
  if (camera == nullptr) return nullptr;
  const ScreenRay ray = screenPointToRay(*camera, point, canvases.screenSize());
  Entity* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (Canvas* canvas : canvases.roots()) {
    if (canvas->screenSpace() || !canvas->isActiveAndEnabled()) continue;
    Entity& root = canvas->entity();
    const std::optional<PlaneHit> plane =
        meetPlane(root.transform(), ray, camera->nearClip(), camera->farClip());
    // Only a strictly farther plane is skipped, so at equal distance the later canvas in roots()
    // can still win.
    if (!plane || (nearest != nullptr && plane->distance > nearestDistance)) continue;
    const auto* rootRect = root.getComponent<RectTransform>();
    const RectPlacement placement = rootRect != nullptr ? rootRect->placement() : RectPlacement{};
    if (Entity* hit =
            hitCanvasSubtree(root, rootRect, plane->point, groupStateOf(root), placement)) {
      nearest = hit;
      nearestDistance = plane->distance;
    }
  }
  return nearest;
}

}  // namespace engine
