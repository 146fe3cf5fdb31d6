#pragma once
// Keeps a number of shots out of the projectile pool, four of each kind in turn, each fired from
// 12 units around the hero: either past him on a line that never reaches him, or at him. A shot
// that is spent and back in its pool is replaced at once.
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "game/enemies/projectile_main.hpp"
#include "game/player/player_move.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/pools/pool_projectile.hpp"

namespace bench_support {

enum class Aim { past, atTheHero };

template <std::size_t kInFlight>
class ProjectileVolley {
 public:
  ProjectileVolley(engine::World& world, Aim aim, float damage)
      : pool_(world.findFirst<PoolManager>()->poolPorjectile()), aim_(aim), damage_(damage) {}

  void topUp() {
    const glm::vec3 hero = PlayerMove::Position;
    for (std::size_t i = 0; i < kInFlight; ++i) {
      if (shots_[i] != nullptr && shots_[i]->entity().activeInHierarchy()) continue;
      shots_[i] = pool_->GetProjectile(kKinds[i % kKinds.size()]);
      if (shots_[i] == nullptr) continue;
      const float angle = static_cast<float>(i) * 2.399963f;  // golden angle: spread, repeatable
      const glm::vec3 out{std::cos(angle), 0.0f, std::sin(angle)};
      const glm::vec3 along{-out.z, 0.0f, out.x};
      const glm::vec3 start = hero + out * 12.0f + glm::vec3(0.0f, 1.2f, 0.0f);
      const glm::vec3 target =
          aim_ == Aim::past ? start + along * 8.0f - glm::vec3(0.0f, 1.2f, 0.0f) : hero;
      const glm::vec3 heading = aim_ == Aim::past ? along : -out;
      shots_[i]->transform().setPosition(start);
      shots_[i]->transform().setRotation(engine::math::lookRotation(heading));
      shots_[i]->UpdateTargetPosition(start, target, damage_, 0.0f);
    }
  }

  // Shots taken from the pool and not back yet, and those of them still flying.
  int out() const {
    int count = 0;
    for (const ProjectileMain* shot : shots_) {
      count += shot != nullptr && shot->entity().activeInHierarchy();
    }
    return count;
  }
  int flying() const {
    int count = 0;
    for (const ProjectileMain* shot : shots_) {
      count += shot != nullptr && shot->entity().activeInHierarchy() &&
               shot->typeState() != TypeState::die;
    }
    return count;
  }

 private:
  static constexpr std::array<TypeProjectile, 5> kKinds = {
      TypeProjectile::arrow, TypeProjectile::bomb, TypeProjectile::knife,
      TypeProjectile::magicSphere, TypeProjectile::toxic};

  PoolProjectile* pool_ = nullptr;
  Aim aim_;
  float damage_;
  std::array<ProjectileMain*, kInFlight> shots_{};
};

}  // namespace bench_support
