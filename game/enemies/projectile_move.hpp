#pragma once
// The flight of a projectile; each kind flies its own way while the projectile is not spent.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/units/move.hpp"

class ProjectileMain;

class ProjectileMove : public BaseUnitComponent::Move {
 public:
  // Flying while enabled and until the projectile is spent; the read also stores the value.
  bool isMoving() const override;

  static constexpr auto fields() {
    return std::tuple_cat(
        BaseUnitComponent::Move::fields(),
        std::tuple{engine::field("_projectileComponent", &ProjectileMove::_projectileComponent)});
  }

 protected:
  void onCreate() override;

  engine::Ref<ProjectileMain> _projectileComponent;
};
