/*
 * Adds the trail to the world's RenderState on enable and removes it on disable.
 */
#include "engine/render/trail_renderer.hpp"

#include "engine/core/world.hpp"
#include "engine/render/render_state.hpp"

namespace engine {

void TrailRenderer::onEnable() {
  world().system<RenderState>().add(*this);
}

void TrailRenderer::onDisable() {
  world().system<RenderState>().remove(*this);
}

}  // namespace engine
