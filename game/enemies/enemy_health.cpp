/*
 * Runs each hit in a fixed order: the base health takes the damage, the number pops up,
 * onTakeDamage is raised, and only then does the enemy's state decide whether onTrigger and the
 * animation trigger follow.
 */
#include "game/enemies/enemy_health.hpp"

#include <cstdint>

#include "engine/core/transform.hpp"
#include "game/enemies/enemy_animation_event.hpp"
#include "game/enemies/enemy_main.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/pools/text_dynamic.hpp"

void EnemyHealth::onCreate() {
  setGameResourceComponent(_enemyComponent);
  // The base's creation step comes after the owner is set, so it runs with the enemy already
  // known.
  GameResourceComponent::Health::onCreate();
  if (_enemyComponent != nullptr) {
    _enemyAnimationEvent = _enemyComponent->GetComponentFromItem<EnemyAnimationEvent>();
  }
}

// A hit during an attack neither plays the hit reaction nor disturbs the attack.
void EnemyHealth::TakeDamage(float damage, float criticalDamage) {
  GameResourceComponent::Health::TakeDamage(damage, criticalDamage);
  // The critical part is an extra: damage 10 with critical 5 shows 15 in the critical style, 10
  // with 0 shows a plain 10.
  ShowDamage(damage + criticalDamage, criticalDamage != 0.0f);
  onTakeDamage.raise();
  if (_enemyComponent == nullptr || _enemyComponent->typeState() == TypeState::attack) return;
  onTrigger.raise();
  if (_enemyAnimationEvent != nullptr) _enemyAnimationEvent->SetTrigger(_takeDamageName);
}

void EnemyHealth::ShowDamage(float amount, bool isCritical) {
  PoolDynamicGUI* pool = _poolManager != nullptr ? _poolManager->poolDynamicGUI() : nullptr;
  if (pool == nullptr || _enemyComponent == nullptr || !_randomVector) return;
  TextDynamicMain* text = pool->GetText(
      isCritical ? TypeText::takeCriticalDamage : TypeText::takeDamage, ToTextAmount(amount));
  if (text == nullptr) return;
  // Two draws, because the spreads differ: half a unit either way on x and z, 0.7 to 1.5 upward.
  text->transform().setPosition(_enemyComponent->transform().position() +
                                _randomVector->XYZ({-0.5f, 0.5f}, true, false, true) +
                                _randomVector->XYZ({0.7f, 1.5f}, false, true, false));
}
