/*
 * Offers the component's authored fog and ambient light to its world's RenderState on creation.
 */
#include "engine/render/render_settings.hpp"

#include "engine/core/world.hpp"
#include "engine/render/render_state.hpp"

namespace engine {

void RenderSettings::onCreate() {
  world().system<RenderState>().takeAuthoredSettings(*this);
}

}  // namespace engine
