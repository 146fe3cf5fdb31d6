#pragma once
// The trigger volume of a location's build site: while the hero stands in it, payment steps come
// faster and faster; leaving resets the pace, dying does not.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "game/economy/need_resource_component.hpp"

class LocationMain;
namespace NeedResourceComponent {
class NeedResource;
}

class LocationDetect : public NeedResourceComponent::Detection {
 public:
  // One frame of payment: the pace's clock runs and a step is paid when it passes the interval.
  void TakeResource();
  void OnPlayerDied();

  float countTime() const { return _countTime; }
  float increaseCountValue() const { return _increaseCountValue; }

  static constexpr auto fields() {
    using C = LocationDetect;
    return std::tuple{engine::field("_locationComponent", &C::_locationComponent),
                      engine::field("_isActive", &C::_isActive),
                      engine::field("_increaseCount", &C::_increaseCount)};
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  engine::Ref<LocationMain> _locationComponent;
  bool _isActive = true;  // false: the site does not take payment, its boxes wobble
  engine::Ref<NeedResourceComponent::NeedResource> _needResource;
  engine::Ref<engine::Collider> _mainCollider;
  float _countTime = 0.0f;           // seconds, at the current pace
  float _intervalCount = 0.0f;       // seconds between steps at the base pace
  float _increaseCount = 1.0f;       // the base pace
  float _increaseCountValue = 0.0f;  // the current pace
};
