#pragma once
// A pooled reward icon that flies from the quest card to its resource's counter and goes back to
// its pool on arrival.
#include <tuple>

#include <glm/vec3.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/di/container.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"

class PoolManager;

class UIResourceMove : public engine::Component {
 public:
  static constexpr float kSpeed = 5.0f;  // units per second of unscaled time
  static constexpr float kArrival = 0.05f;

  // Called by the pool before the icon is shown.
  void Initialize(const glm::vec3& start, engine::Transform* end, const engine::Sprite* icon);

  static constexpr auto fields() {
    return std::tuple{engine::injected("_poolManager", &UIResourceMove::_poolManager)};
  }

 protected:
  void update() override;

  PoolManager* _poolManager = nullptr;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Ref<engine::Transform> _end;

 private:
  void ReturnToPool();
};
