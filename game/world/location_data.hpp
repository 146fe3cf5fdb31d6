#pragma once
// The saved record of one location, under the location's own name.
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "game/core/enums.hpp"

namespace Location {

struct Data {
  TypeState typeState = TypeState::Nothing;  // the state the location starts in
  bool enabled = false;                      // opened by the player
  std::vector<int> indexRareCrystals;        // crystals of the location already taken
  std::vector<int> indexPortals;             // portals of the location already activated

  static constexpr auto fields() {
    return std::tuple{engine::field("typeState", &Data::typeState),
                      engine::field("enabled", &Data::enabled),
                      engine::field("indexRareCrystals", &Data::indexRareCrystals),
                      engine::field("indexPortals", &Data::indexPortals)};
  }
};

}  // namespace Location
