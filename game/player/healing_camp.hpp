#pragma once
// A healing camp in the world: while the hero stands in its zone his regeneration is multiplied
// by 1 + `increaseHealing` (overlapping camps add up). The zone's detector names the camp.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

class HealingCampMain : public engine::Component {
 public:
  float increaseHealing = 0.0f;  // added to the hero's regeneration multiplier

  static constexpr auto fields() {
    return std::tuple{engine::field("increaseHealing", &HealingCampMain::increaseHealing)};
  }
};

// On the camp's trigger volume; the hero's detector asks it for the camp's bonus.
class HealingCampDetect : public engine::Component {
 public:
  float increaseHealing() const {
    return _healingCampMain ? _healingCampMain->increaseHealing : 0.0f;
  }

  static constexpr auto fields() {
    return std::tuple{engine::field("_healingCampMain", &HealingCampDetect::_healingCampMain)};
  }

 protected:
  engine::Ref<HealingCampMain> _healingCampMain;
};
