/*
 * Keeps an enabled camera listed in its world's RenderState, the same list that main() searches
 * for the main camera.
 */
#include "engine/render/camera.hpp"

#include "engine/core/world.hpp"
#include "engine/render/render_state.hpp"

namespace engine {

Camera* Camera::main(World& world) {
  return world.system<RenderState>().mainCamera();
}

void Camera::onEnable() {
  world().system<RenderState>().add(*this);
}

void Camera::onDisable() {
  world().system<RenderState>().remove(*this);
}

}  // namespace engine
