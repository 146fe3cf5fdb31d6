#pragma once
// The arrow: flies its arc facing where it goes, sticks in the hero it touches and is given back
// to the pool 2 s after it ended, in the hero or where its arc came down.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/economy/calculate_jump.hpp"
#include "game/enemies/projectile_arc_move.hpp"
#include "game/enemies/projectile_attack.hpp"
#include "game/enemies/projectile_detect.hpp"
#include "game/enemies/projectile_main.hpp"

class ArrowMove;
class ArrowAttack;
class ArrowDetect;

class ArrowMain : public ProjectileMain {
 public:
  static constexpr float kLieSeconds = 2.0f;

  void UpdateTargetPosition(glm::vec3 start, glm::vec3 target, float damage,
                            float criticalDamage) override;
  void Die() override;

 protected:
  void onCreate() override;
  void onDestroy() override;

  // The arrow sticks in the unit it touched.
  void OnTargetDetect(BaseUnitComponent::Main* unit);
  engine::Routine RevertLater();

  engine::Ref<ArrowMove> _arrowMove;
  engine::Ref<ArrowAttack> _arrowAttack;
  engine::Ref<ArrowDetect> _arrowDetect;
  Calculate::Jump _calculatePath;
};

class ArrowMove : public ProjectileArcMove {
 public:
  int lateUpdateOrder() const override;

  static constexpr auto fields() {
    return std::tuple_cat(
        ProjectileArcMove::fields(),
        std::tuple{engine::field("_arrowComponent", &ArrowMove::_arrowComponent)});
  }

 protected:
  void onCreate() override;
  // After every update, as the hero's own move of the frame is done.
  void lateUpdate() override;
  bool facesFlight() const override { return true; }

  engine::Ref<ArrowMain> _arrowComponent;
};

class ArrowAttack : public ProjectileAttack {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(
        ProjectileAttack::fields(),
        std::tuple{engine::field("_arrowComponent", &ArrowAttack::_arrowComponent)});
  }

 protected:
  void onCreate() override;

  engine::Ref<ArrowMain> _arrowComponent;
};

class ArrowDetect : public ProjectileDetect {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(
        ProjectileDetect::fields(),
        std::tuple{engine::field("_arrowComponent", &ArrowDetect::_arrowComponent)});
  }

 protected:
  void onCreate() override;

  engine::Ref<ArrowMain> _arrowComponent;
};
