/*
 * Keeps two bars in step with the health component, which it finds through the player component on
 * creation and listens to until destruction. A health change reaches both bars as one fill, while
 * a hit starts only the punch.
 */
#include "game/player/player_gui.hpp"

#include "engine/core/world.hpp"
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
  // A health of 75 out of 150 gives a fill of 0.5, shared by the front bar and the trail.
  const float fill = current / max;
  if (_healthBar) _healthBar->setFillAmount(fill);
  HealthBarTween(fill);
}

void PlayerGUI::HealthBarTween(float result) {
  if (_backgroundHealthBar) health_bar::TrailTo(world(), *_backgroundHealthBar, result, kTrail);
}

void PlayerGUI::OnTakeDamage() {
  health_bar::PunchOrRestart(world(), transform(), _takeDamageTween, kPunch);
}
