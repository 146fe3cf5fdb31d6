#pragma once
// The bomb: flies its arc and explodes, on touching the hero or where its arc comes down. The
// blast hurts the hero if he is within its radius, wherever the bomb went off; it never carries
// critical damage.
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particle_system.hpp"
#include "game/economy/calculate_jump.hpp"
#include "game/enemies/projectile_arc_move.hpp"
#include "game/enemies/projectile_attack.hpp"
#include "game/enemies/projectile_detect.hpp"
#include "game/enemies/projectile_main.hpp"

class BombMove;
class BombAttack;

class BombMain : public ProjectileMain {
 public:
  void UpdateTargetPosition(glm::vec3 start, glm::vec3 target, float damage,
                            float criticalDamage) override;
  void Die() override;

  static constexpr auto fields() {
    using C = BombMain;
    return std::tuple_cat(ProjectileMain::fields(),
                          std::tuple{engine::field("_visualObject", &C::_visualObject),
                                     engine::field("_explosionEffect", &C::_explosionEffect)});
  }

 protected:
  void onCreate() override;
  void onEnable() override;

  // The blast waits for the end of the frame, so everything of the frame has moved; the bomb goes
  // back to the pool when the explosion effect has played.
  engine::Routine Explosion();

  engine::Ref<engine::Entity> _visualObject;  // the bomb's visible model
  engine::Ref<engine::ParticleSystem> _explosionEffect;
  engine::Ref<BombMove> _bombMove;
  engine::Ref<BombAttack> _bombAttack;
  Calculate::Jump _calculatePath;
};

class BombMove : public ProjectileArcMove {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(ProjectileArcMove::fields(),
                          std::tuple{engine::field("_bombComponent", &BombMove::_bombComponent)});
  }

 protected:
  void onCreate() override;
  void update() override;

  engine::Ref<BombMain> _bombComponent;
};

class BombAttack : public ProjectileAttack {
 public:
  float radius() const { return _radius; }
  // The blast: the hero's detection volume within `_radius` takes the damage, without critical.
  void ApplyDamage() override;

  static constexpr auto fields() {
    return std::tuple_cat(ProjectileAttack::fields(),
                          std::tuple{engine::field("_bombComponent", &BombAttack::_bombComponent)});
  }

 protected:
  void onCreate() override;
  void onStart() override;

  engine::Ref<BombMain> _bombComponent;
  float _radius = 0.0f;

 private:
  std::vector<engine::Collider*> colliders_;  // kept, so a blast allocates nothing
};

class BombDetect : public ProjectileDetect {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(ProjectileDetect::fields(),
                          std::tuple{engine::field("_bombComponent", &BombDetect::_bombComponent)});
  }

 protected:
  void onCreate() override;

  engine::Ref<BombMain> _bombComponent;
};
