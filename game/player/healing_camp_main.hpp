#pragma once
// A healing camp in the world: while the hero stands in its zone his regeneration is multiplied
// by 1 + `increaseHealing` (overlapping camps add up).
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"

class HealingCampMain : public engine::Component {
 public:
  float increaseHealing = 0.0f;  // added to the hero's regeneration multiplier

  static constexpr auto fields() {
    return std::tuple{engine::field("increaseHealing", &HealingCampMain::increaseHealing)};
  }
};
