#pragma once
// The swordsman's blow: it lands when its animation says so, on a target within reach and in
// front of him; at the end of a swing he swings again at once when nothing holds him back, else
// he pauses.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "game/enemies/enemy_attack.hpp"
#include "game/enemies/swordsman_main.hpp"

class SwordsmanAnimationEvent;
class SwordsmanMove;

class SwordsmanAttack : public EnemyAttack {
 public:
  static constexpr float kReachMargin = 1.2f;   // added to the stopping distance
  static constexpr float kFacingAngle = 70.0f;  // degrees

  // The target within the record's stopping distance plus the margin.
  bool IsApplyDamage() const;
  // The target within the facing angle of the attack's current rotation.
  bool IsLookToTarget() const;
  virtual void OnApplyDamage();
  virtual void OnEndApplyDamage();
  void OnStartAttack();
  void OnStartAnimation();

  static constexpr auto fields() {
    using C = SwordsmanAttack;
    return std::tuple_cat(EnemyAttack::fields(),
                          std::tuple{engine::field("_swordsmanComponent", &C::_swordsmanComponent),
                                     engine::field("_applyDamageEffect", &C::_applyDamageEffect),
                                     engine::field("_trailRenderer", &C::_trailRenderer),
                                     engine::field("_hitEffect", &C::_hitEffect)});
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  // The blow itself: the hero's health takes it; a target without health takes nothing.
  bool Strike();
  bool IsLookToTarget(float angle) const;

  engine::Ref<SwordsmanMain> _swordsmanComponent;
  engine::Ref<engine::ParticleSystem> _applyDamageEffect;
  engine::Ref<engine::TrailRenderer> _trailRenderer;
  engine::Ref<engine::ParticleSystem> _hitEffect;
  SwordsmanAnimationEvent* _swrodsmanAnimationEvent = nullptr;
  SwordsmanMove* _swrodsmanMove = nullptr;
};
