/*
 * Holds a sprite pointer and a tint as plain component data, reachable through setters and by name
 * through fields(); the enable and disable hooks register it with RenderState.
 */
#pragma once
// Draws a sprite in the world, tinted by a colour.
#include <tuple>

#include <glm/vec4.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

class SpriteRenderer : public Component {
 public:
  const Sprite* sprite() const { return sprite_; }
  void setSprite(const Sprite* sprite) { sprite_ = sprite; }
  const glm::vec4& color() const { return color_; }
  void setColor(const glm::vec4& color) { color_ = color; }

  static constexpr auto fields() {
    return std::tuple{field("sprite", &SpriteRenderer::sprite_),
                      field("color", &SpriteRenderer::color_)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  // Not owned: nothing here frees it, and it is null until set.
  const Sprite* sprite_ = nullptr;
  glm::vec4 color_{1.0f};
};

}  // namespace engine
