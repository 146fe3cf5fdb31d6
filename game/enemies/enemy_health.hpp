#pragma once
// The enemy's health: every hit shows its number over the enemy and punches the bar; a hit outside
// an attack also plays the hit reaction and tells the attack, which then starts its pause again.
#include <tuple>

#include "engine/core/event.hpp"
#include "game/economy/game_resource_health.hpp"

class EnemyMain;
class EnemyAnimationEvent;

class EnemyHealth : public GameResourceComponent::Health {
 public:
  static constexpr const char* _takeDamageName = "TakeDamage";

  void TakeDamage(float damage, float criticalDamage) override;

  // The enemy was hit outside its attack.
  engine::Event<> onTrigger;

 protected:
  void onCreate() override;

  EnemyMain* _enemyComponent = nullptr;  // each kind copies its typed reference here
  EnemyAnimationEvent* _enemyAnimationEvent = nullptr;

 private:
  void ShowDamage(float amount, bool isCritical);
};
