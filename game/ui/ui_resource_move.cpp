/*
 * Moves a reward icon in a straight line towards its target and hands it back on arrival.
 * Initialize sets the start, target and sprite for each flight, and update does the rest.
 */
#include "game/ui/ui_resource_move.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "game/pools/pool_manager.hpp"

void UIResourceMove::Initialize(const glm::vec3& start, engine::Transform* end,
                                const engine::Sprite* icon) {
  // Looked up on the first flight and kept, as pooled icons are reused.
  if (!_spriteRenderer)
    _spriteRenderer = entity().getComponentInChildren<engine::SpriteRenderer>(true);
  transform().setPosition(start);
  _end = end;
  if (_spriteRenderer) _spriteRenderer->setSprite(icon);
}

void UIResourceMove::update() {
  // A slot that went away leaves nothing to fly to.
  if (!_end) {
    ReturnToPool();
    return;
  }
  // Read afresh each frame, so the icon follows a counter that moves.
  const glm::vec3 end = _end->position();
  const glm::vec3 position = transform().position();
  if (engine::math::distance(position, end) > kArrival) {
    transform().setPosition(
        engine::math::moveTowards(position, end, kSpeed * time().unscaledDeltaTime()));
    return;
  }
  ReturnToPool();
}

void UIResourceMove::ReturnToPool() {
  if (_poolManager != nullptr && _poolManager->poolDynamicGUI() != nullptr) {
    _poolManager->poolDynamicGUI()->PutResourceMove(this);
  } else {
    // With no pool to take it, the icon is just hidden.
    entity().setActive(false);
  }
}
