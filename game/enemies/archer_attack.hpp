#pragma once
// The archer's shot: when his animation lets go, a projectile of his record's kind leaves his
// exit point for where the hero stands, carrying his critical bonus half of the time. At the end
// of a shot he shoots again at once when nothing holds him back, else he pauses.
#include <glm/vec3.hpp>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"
#include "game/enemies/archer_main.hpp"
#include "game/enemies/enemy_attack.hpp"

class ArcherAnimationEvent;
class ArcherMove;
class PoolManager;

class ArcherAttack : public EnemyAttack {
 public:
  static constexpr float kFacingAngle = 100.0f;  // degrees
  static constexpr float kCriticalChance = 0.5f;

  // A fresh draw: the record's critical bonus with probability one half, else 0.
  float criticalDamage();
  bool IsLookToTarget() const;
  void OnStartFire();
  void OnFire();
  void OnEndFire();
  void OnStartAnimation();

  static constexpr auto fields() {
    using C = ArcherAttack;
    return std::tuple_cat(EnemyAttack::fields(),
                          std::tuple{engine::injected("_poolManager", &C::_poolManager),
                                     engine::field("_archerComponent", &C::_archerComponent),
                                     engine::field("_pointExit", &C::_pointExit),
                                     engine::field("_powerDrawEffect", &C::_powerDrawEffect)});
  }

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;

  PoolManager* _poolManager = nullptr;
  engine::Ref<ArcherMain> _archerComponent;
  engine::Ref<engine::Transform> _pointExit;
  engine::Ref<engine::ParticleSystem> _powerDrawEffect;
  ArcherAnimationEvent* _archerAnimationEvent = nullptr;
  ArcherMove* _archerMove = nullptr;
  glm::vec3 _targetPosition{0.0f};  // kept with the record's layout; the shot aims at the hero
  float _criticalDamage = 0.0f;
};
