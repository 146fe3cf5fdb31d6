#pragma once
// The price of a build site: which resources it asks for, in the order it asks, and how fast the
// hero pays while standing near.
#include <tuple>
#include <vector>

#include "engine/content/config_record.hpp"
#include "engine/content/fields.hpp"
#include "game/economy/game_resource_config_so.hpp"

class NeedResourceConfigSO : public engine::ConfigRecord {
 public:
  struct Need {
    // Its debris kind also chooses the site's box.
    const GameResourceConfigSO* resourceConfigSO = nullptr;
    int amount = 0;

    static constexpr auto fields() {
      return std::tuple{engine::field("resourceConfigSO", &Need::resourceConfigSO),
                        engine::field("amount", &Need::amount)};
    }
  };

  std::vector<Need> needInResources;
  float punchScale = 0.0f;
  float intervalTakeResource = 0.0f;  // seconds between payment steps at the base rate

  static constexpr auto fields() {
    using C = NeedResourceConfigSO;
    return std::tuple{engine::field("needInResources", &C::needInResources),
                      engine::field("punchScale", &C::punchScale),
                      engine::field("intervalTakeResource", &C::intervalTakeResource)};
  }

 protected:
  NeedResourceConfigSO() = default;
};
