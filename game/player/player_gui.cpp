#include "game/player/player_gui.hpp"

#include <glm/vec3.hpp>

#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_main.hpp"

void PlayerGUI::onCreate() {
  if (_playerComponent) _playerHealth = _playerComponent->GetComponentFromItem<PlayerHealth>();
  if (_playerHealth) {
    _playerHealth->onHealth.subscribe(this, &PlayerGUI::UpdateHealthBar);
    _playerHealth->onTakeDamage.subscribe(this, &PlayerGUI::OnTakeDamage);
  }
}

void PlayerGUI::onDestroy() {
  if (_playerHealth) {
    _playerHealth->onHealth.unsubscribe(this, &PlayerGUI::UpdateHealthBar);
    _playerHealth->onTakeDamage.unsubscribe(this, &PlayerGUI::OnTakeDamage);
  }
}

// The image keeps the fill within [0, 1], also for a maximum of 0.
void PlayerGUI::UpdateHealthBar(float current, float max) {
  const float fill = current / max;
  if (_healthBar) _healthBar->setFillAmount(fill);
  HealthBarTween(fill);
}

void PlayerGUI::HealthBarTween(float result) {
  if (!_backgroundHealthBar) return;
  world()
      .system<engine::TweenManager>()
      .tweenFloat(*_backgroundHealthBar, &engine::Image::fillAmount, &engine::Image::setFillAmount,
                  result, kTrailDuration)
      .delay(kTrailDelay);
}

void PlayerGUI::OnTakeDamage() {
  auto& tweens = world().system<engine::TweenManager>();
  if (tweens.alive(_takeDamageTween)) {
    tweens.restart(_takeDamageTween);
    return;
  }
  _takeDamageTween =
      tweens.punchScale(transform(), glm::vec3(kPunchStrength), kPunchDuration, kPunchVibrato, 1.0f)
          .unscaled()
          .keepAfterCompletion();
}
