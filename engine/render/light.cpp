/*
 * Lists the light in its world's RenderState from enable to disable, and reads its direction
 * afresh from the transform.
 */
#include "engine/render/light.hpp"

#include "engine/core/world.hpp"
#include "engine/render/render_state.hpp"

namespace engine {

glm::vec3 Light::direction() const {
  return transform().forward();
}

void Light::onEnable() {
  world().system<RenderState>().add(*this);
}

void Light::onDisable() {
  world().system<RenderState>().remove(*this);
}

}  // namespace engine
