#pragma once
// A location of the world, known to the level manager by its name. Its opening, saving and build
// site arrive with the locations work.
#include <string>
#include <tuple>

#include "game/units/main.hpp"

class LocationMain : public BaseUnitComponent::Main {
 public:
  std::string locationName;

  static constexpr auto fields() {
    return std::tuple_cat(BaseUnitComponent::Main::fields(),
                          std::tuple{engine::field("locationName", &LocationMain::locationName)});
  }
};
