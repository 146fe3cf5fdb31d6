/*
 * Passes the health component's events on to the bar's tweens, from creation until destruction
 * rather than only while enabled, so the bar also follows changes made while it is hidden.
 */
#include "game/enemies/enemy_gui.hpp"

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
  // Health 30 of 120 gives 0.25, which the front bar takes at once and the trailing bar moves to.
  const float fill = current / max;
  if (_healthBar) _healthBar->setFillAmount(fill);
  if (_backgroundHealthBar) health_bar::TrailTo(world(), *_backgroundHealthBar, fill, kTrail);
}

void EnemyGUI::OnTakeDamage() {
  // The handle is handed over so that a further hit restarts the same punch instead of stacking
  // another.
  health_bar::PunchOrRestart(world(), transform(), _takeDamageTween, kPunch);
}
