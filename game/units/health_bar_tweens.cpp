/*
 * Starts the two tweens of a health bar through the world's tween manager. The trail gets a new
 * tween on each call, while the punch lives in a handle the caller must keep between hits.
 */
#include "game/units/health_bar_tweens.hpp"

#include <glm/vec3.hpp>

#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/image.hpp"

namespace health_bar {

void TrailTo(engine::World& world, engine::Image& trail, float fill, const Trail& timing) {
  world.system<engine::TweenManager>()
      .tweenFloat(trail, &engine::Image::fillAmount, &engine::Image::setFillAmount, fill,
                  timing.duration)
      .delay(timing.delay);
}

void PunchOrRestart(engine::World& world, engine::Transform& bar, engine::TweenHandle& punch,
                    const Punch& shape) {
  auto& tweens = world.system<engine::TweenManager>();
  if (tweens.alive(punch)) {
    // The existing punch is replayed as created, so a different shape passed now has no effect.
    tweens.restart(punch);
    return;
  }
  punch = tweens.punchScale(bar, glm::vec3(shape.strength), shape.duration, shape.vibrato, 1.0f)
              .unscaled()
              .keepAfterCompletion();
}

}  // namespace health_bar
