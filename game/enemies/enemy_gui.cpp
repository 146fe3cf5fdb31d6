#include "game/enemies/enemy_gui.hpp"

#include <glm/vec3.hpp>

#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/enemies/enemy_health.hpp"
#include "game/enemies/enemy_main.hpp"

void EnemyGUI::onCreate() {
  if (_enemyComponent != nullptr)
    _enemyHealth = _enemyComponent->GetComponentFromItem<EnemyHealth>();
  if (_enemyHealth) {
    _enemyHealth->onHealth.subscribe(this, &EnemyGUI::UpdateHealthBar);
    _enemyHealth->onTakeDamage.subscribe(this, &EnemyGUI::OnTakeDamage);
  }
}

void EnemyGUI::onDestroy() {
  if (_enemyHealth) {
    _enemyHealth->onHealth.unsubscribe(this, &EnemyGUI::UpdateHealthBar);
    _enemyHealth->onTakeDamage.unsubscribe(this, &EnemyGUI::OnTakeDamage);
  }
}

// The image keeps the fill within [0, 1], also for a maximum of 0.
void EnemyGUI::UpdateHealthBar(float current, float max) {
  const float fill = current / max;
  if (_healthBar) _healthBar->setFillAmount(fill);
  if (!_backgroundHealthBar) return;
  world()
      .system<engine::TweenManager>()
      .tweenFloat(*_backgroundHealthBar, &engine::Image::fillAmount, &engine::Image::setFillAmount,
                  fill, kTrailDuration)
      .delay(kTrailDelay);
}

void EnemyGUI::OnTakeDamage() {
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
