#pragma once
// A tree's or rock's record: its resource numbers plus how its hits shake it.
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/economy/game_resource_config_so.hpp"

class ResourceConfigSO : public GameResourceConfigSO {
 public:
  float durationShake = 0.0f;  // seconds
  float strenghtShake = 0.0f;  // degrees

  static constexpr auto fields() {
    using C = ResourceConfigSO;
    return std::tuple_cat(GameResourceConfigSO::fields(),
                          std::tuple{engine::field("durationShake", &C::durationShake),
                                     engine::field("strenghtShake", &C::strenghtShake)});
  }
};
