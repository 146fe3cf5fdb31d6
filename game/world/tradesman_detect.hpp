#pragma once
// The volume around a tradesman: the hero's coming, once every guard is dead, sends him to his
// shop; the first meeting counts for the quest chain.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/collider.hpp"
#include "game/units/detection.hpp"

class TradesmanMain;

class TradesmanDetect : public BaseUnitComponent::Detection {
 public:
  BaseUnitComponent::Main* baseUnitComponent() const override;

  static constexpr auto fields() {
    return std::tuple{engine::field("_tradesmanComponent", &TradesmanDetect::_tradesmanComponent)};
  }

 protected:
  void onCreate() override;
  void onTriggerEnter(engine::Collider& other) override;

  engine::Ref<TradesmanMain> _tradesmanComponent;
};
