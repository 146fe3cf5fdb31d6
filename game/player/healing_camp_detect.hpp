#pragma once
// The trigger volume of a healing camp; the hero's detector asks it for the camp's bonus.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/player/healing_camp_main.hpp"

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
