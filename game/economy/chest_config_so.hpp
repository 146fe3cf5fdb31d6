#pragma once
// What a chest holds: one resource and how many of it.
#include <tuple>

#include "engine/content/config_record.hpp"
#include "engine/content/fields.hpp"
#include "game/economy/game_resource_config_so.hpp"

class ChestConfigSO : public engine::ConfigRecord {
 public:
  const GameResourceConfigSO* resourceConfig = nullptr;
  int resourceAmount = 0;

  static constexpr auto fields() {
    return std::tuple{engine::field("resourceConfig", &ChestConfigSO::resourceConfig),
                      engine::field("resourceAmount", &ChestConfigSO::resourceAmount)};
  }
};
