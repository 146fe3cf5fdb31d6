#pragma once
// The trigger volume of a projectile. It reacts to the hero's detection volume only: enemies,
// the princess and scenery pass through.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "game/units/detection.hpp"

class ProjectileMain;

class ProjectileDetect : public BaseUnitComponent::Detection {
 public:
  BaseUnitComponent::Main* baseUnitComponent() const override;
  // Detecting while enabled and until the projectile is spent.
  bool isDetect() const override;

  // The hero's unit, raised just before the projectile is switched to `die`.
  engine::Event<BaseUnitComponent::Main*> onTargetDetect;

  static constexpr auto fields() {
    return std::tuple{
        engine::field("_projectileComponent", &ProjectileDetect::_projectileComponent)};
  }

 protected:
  void onTriggerEnter(engine::Collider& other) override;

  engine::Ref<ProjectileMain> _projectileComponent;
};
