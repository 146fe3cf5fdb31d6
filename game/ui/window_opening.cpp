/*
 * Prepares an element at its invisible starting value, starts a tween towards the value it read on
 * entry, and only then activates the entity, so that it is not shown at full strength before the
 * tween begins.
 */
#include "game/ui/window_opening.hpp"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/image.hpp"

void FadeInShade(engine::TweenManager& tweens, engine::Image& shade, float duration) {
  const glm::vec4 color = shade.color();
  // Only alpha is cleared; red, green and blue already match the target, so the tween changes
  // nothing but opacity.
  shade.setColor(glm::vec4(color.r, color.g, color.b, 0.0f));
  tweens.rewindAll(shade);
  tweens.tweenColor(shade, &engine::Image::color, &engine::Image::setColor, color, duration)
      .unscaled();
  shade.entity().setActive(true);
}

void ScaleInWindow(engine::TweenManager& tweens, engine::Transform& window, float duration) {
  tweens.rewindAll(window);
  // Must be read before the zeroing below, since it is the tween's target.
  const glm::vec3 scale = window.localScale();
  window.setLocalScale(glm::vec3(0.0f));
  tweens.scaleTo(window, scale, duration).unscaled();
  window.entity().setActive(true);
}
