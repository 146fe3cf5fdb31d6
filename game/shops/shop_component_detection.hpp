#pragma once
// The trigger volume in front of a shop: while the hero stands in it the build site is paid at a
// pace that grows with every portion, and the shop's parts learn that he came or went.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "game/shops/build_component.hpp"

namespace NeedResourceComponent {
class NeedResource;
}

namespace ShopComponent {

class Main;

class Detection : public BuildComponent::Detection {
 public:
  BaseUnitComponent::Main* baseUnitComponent() const override;
  void OnPlayerDied();

  float countTime() const { return _countTime; }
  float increaseCountValue() const { return _increaseCountValue; }

  // The hero's main when he enters; null when he leaves or dies.
  engine::Event<BaseUnitComponent::Main*> onDetectTarget;

  static constexpr auto fields() {
    return std::tuple{engine::field("_increaseCount", &Detection::_increaseCount)};
  }

 protected:
  // Kinds set `_shopComponent` from their own link first.
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  Main* _shopComponent = nullptr;
  engine::Ref<NeedResourceComponent::NeedResource> _needResource;
  float _countTime = 0.0f;           // seconds, at the current pace
  float _intervalCount = 0.0f;       // seconds between portions at the base pace
  float _increaseCount = 1.0f;       // the base pace
  float _increaseCountValue = 0.0f;  // the current pace
};

}  // namespace ShopComponent
