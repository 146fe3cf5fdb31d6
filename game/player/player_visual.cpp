/*
 * Ties the hero's life state and his hit flash to the model being enabled. Enabling and disabling
 * change the main's state and add or drop the damage subscription, so the damage event reaches the
 * flash only in between. An accepted hit starts one routine that steps the material between the
 * base colour read at start and the configured hit colour.
 */
#include "game/player/player_visual.hpp"

#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/core/event_manager.hpp"
#include "game/player/player_main.hpp"

namespace {

// Compares the squared distance, which needs no root: 0.000005 off in one channel gives 2.5e-11
// and counts as equal.
bool sameColor(const glm::vec4& a, const glm::vec4& b) {
  const glm::vec4 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 9.9999994e-11f;
}

}  // namespace

void PlayerVisual::onEnable() {
  Visual::onEnable();
  if (_playerMain) _playerMain->ChangeState(TypeState::revival);
  EventManager::OnPlayerTakeDamage.subscribe(this, &PlayerVisual::OnTakeDamage);
}

// Hiding the model ends a running flash with it; the colour goes back and the next hit flashes.
void PlayerVisual::onDisable() {
  Visual::onDisable();
  if (_playerMain) _playerMain->ChangeState(TypeState::disable);
  EventManager::OnPlayerTakeDamage.unsubscribe(this, &PlayerVisual::OnTakeDamage);
  if (_material != nullptr) _material->setColor(_baseColor);
  // A routine cut short never reaches its own reset, and a flag left set would refuse later hits.
  _isChangeColor = false;
}

void PlayerVisual::onStart() {
  if (_skinnedMeshRenderer) {
    _material = &_skinnedMeshRenderer->material();
    _baseColor = _material->color();
  }
  if (_playerMain && _playerMain->playerConfigSO() != nullptr) {
    const PlayerConfigSO& config = *_playerMain->playerConfigSO();
    _targetColor = config.takeDamageColor;
    _speedTakeDamageColor = config.speedtakeDamageColor;
    _amountFlash = config.amountFlash;
  }
}

void PlayerVisual::OnTakeDamage() {
  if (_isChangeColor) return;
  startRoutine(Flash());
}

engine::Routine PlayerVisual::Flash() {
  _isChangeColor = true;
  world().system<engine::TweenManager>().rewindAll(transform());
  co_await engine::EndOfFrame{};
  glm::vec4 current = _baseColor;
  // One round goes to the hit colour and back, so the flash ends at the base colour; a count of
  // zero changes no colour.
  for (std::uint32_t i = 0; i < _amountFlash; ++i) {
    while (!sameColor(current, _targetColor)) {
      StepColor(current, _targetColor);
      co_await engine::NextFrame{};
    }
    while (!sameColor(current, _baseColor)) {
      StepColor(current, _baseColor);
      co_await engine::NextFrame{};
    }
  }
  _isChangeColor = false;
}

void PlayerVisual::StepColor(glm::vec4& current, const glm::vec4& goal) {
  // At speed 5 and a 0.02 s frame the step is 0.1.
  current = engine::math::moveTowards(current, goal, _speedTakeDamageColor * time().deltaTime());
  if (_material != nullptr) _material->setColor(current);
}
