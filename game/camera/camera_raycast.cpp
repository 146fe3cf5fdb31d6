/*
 * Watches the stick for the first frame of a press, turns the press point into a world ray from
 * the main camera and logs the name of the entity whose collider the ray meets.
 */
#include "game/camera/camera_raycast.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas_system.hpp"

void CameraRaycast::onCreate() {
  _floatingJoystick = world().findFirst<engine::FloatingJoystick>(/*includeInactive=*/true);
}

void CameraRaycast::update() {
  const bool pressed = _floatingJoystick && _floatingJoystick->pressed();
  const bool began = pressed && !_wasPressed;
  // Updated even while the probe is off, so switching it on during a press does not fire a ray.
  _wasPressed = pressed;
  if (_isRaycast && began) Raycast(_floatingJoystick->centre());
}

void CameraRaycast::Raycast(glm::vec2 pointer) {
  const engine::Camera* camera = engine::Camera::main(world());
  if (camera == nullptr) return;
  const glm::vec2 screen = world().system<engine::CanvasSystem>().screenSize();
  const Ray ray = ScreenPointToRay(*camera, pointer, screen);
  const auto hit = world().system<engine::PhysicsWorld>().raycast(
      ray.origin, ray.direction, engine::PhysicsWorld::kMaxRayDistance, engine::kAllLayers);
  if (hit && hit->collider != nullptr) {
    engine::log::info("hit: " + hit->collider->entity().name());
  }
}

CameraRaycast::Ray CameraRaycast::ScreenPointToRay(const engine::Camera& camera, glm::vec2 pointer,
                                                   glm::vec2 screen) {
  const engine::Transform& placement = camera.transform();
  Ray ray;
  ray.origin = placement.position();
  // Without a usable size, NaN included, the ray looks straight ahead, which avoids dividing by
  // zero below.
  if (!(screen.x > 0.0f && screen.y > 0.0f)) {
    ray.direction = placement.forward();
    return ray;
  }
  const float halfHeight = std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
  const float aspect = screen.x / screen.y;
  // Maps pixels to -1..1. On a 1920 by 1080 screen with a 90 degree view, pointer (1920, 540)
  // gives ndc (1, 0) and local (1.78, 0, 1).
  const glm::vec2 ndc = pointer / screen * 2.0f - 1.0f;
  const glm::vec3 local{ndc.x * halfHeight * aspect, ndc.y * halfHeight, 1.0f};
  ray.direction = glm::normalize(placement.rotation() * local);
  return ray;
}
