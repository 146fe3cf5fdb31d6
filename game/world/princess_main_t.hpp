#pragma once
// The tutorial world's princess: the unit the tutorial's robber runs for and carries away.
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/units/main.hpp"
#include "game/world/princess_config_so.hpp"

class PrincessMainT : public BaseUnitComponent::Main {
 public:
  const PrincessConfigSO* princessConfigSO() const { return _princessConfigSO; }

  static constexpr auto fields() {
    return std::tuple_cat(
        BaseUnitComponent::Main::fields(),
        std::tuple{engine::field("princessConfigSO", &PrincessMainT::_princessConfigSO)});
  }

 protected:
  const PrincessConfigSO* _princessConfigSO = nullptr;
};
