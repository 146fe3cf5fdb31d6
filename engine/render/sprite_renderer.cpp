/*
 * Registers the component with the world's RenderState on enable and unregisters it on disable.
 */
#include "engine/render/sprite_renderer.hpp"

#include "engine/core/world.hpp"
#include "engine/render/render_state.hpp"

namespace engine {

void SpriteRenderer::onEnable() {
  world().system<RenderState>().add(*this);
}

void SpriteRenderer::onDisable() {
  world().system<RenderState>().remove(*this);
}

}  // namespace engine
