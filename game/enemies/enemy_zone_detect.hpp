#pragma once
// The enemy's detection zone: a sphere trigger that looks for the hero when he enters it, when
// the enemy revives and when the hero dies, and tells the enemy whom to fight (or no one). It does
// not watch him in between: a hero first hidden by a barrier is seen only at his next entry.
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "game/core/enums.hpp"
#include "game/units/detection.hpp"
#include "game/units/main.hpp"

class EnemyMain;

class EnemyZoneDetect : public engine::Component {
 public:
  static constexpr float kSightDistance = 10.0f;

  // Enabled and the enemy not dead; the read is kept.
  bool isDetect();
  float radiusCheckTarget() const { return _radiusCheckTarget; }

  // Looks within twice the zone's radius for the hero's detection volume.
  void CheckTarget();
  // Takes the detected unit unless a barrier hides it.
  void AddTarget(BaseUnitComponent::Detection& detect);
  void RemoveTarget();
  void OnState(TypeState typeState);

  // The detected unit, or null when the target is lost.
  engine::Event<BaseUnitComponent::Main*> onDetectTarget;

  static constexpr auto fields() {
    return std::tuple{engine::field("_sphereCollider", &EnemyZoneDetect::_sphereCollider)};
  }

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  EnemyMain* _enemyComponent = nullptr;  // each kind copies its typed reference here
  engine::Ref<engine::SphereCollider> _sphereCollider;
  float _radiusCheckTarget = 0.0f;
  bool _isDetect = true;

 private:
  static bool IsHero(const engine::Collider& other);

  EnemyMain* subscribedMain_ = nullptr;
  std::vector<engine::Collider*> colliders_;
};
