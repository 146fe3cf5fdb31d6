/*
 * Ties a trigger volume to the boost that content links to it: baseUnitComponent exposes that
 * boost as a general unit, and a trigger entry changes its state.
 */
#pragma once
// The boost's pickup volume: the hero walking in collects it.
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/player/boost_main.hpp"
#include "game/units/detection.hpp"

class BoostDetect : public BaseUnitComponent::Detection {
 public:
  BaseUnitComponent::Main* baseUnitComponent() const override;

  static constexpr auto fields() {
    return std::tuple{engine::field("_boostComponent", &BoostDetect::_boostComponent)};
  }

 protected:
  void onTriggerEnter(engine::Collider& other) override;

  engine::Ref<BoostMain> _boostComponent;
};
