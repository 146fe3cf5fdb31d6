#pragma once
// An authored boost pickup's strength and length.
#include <tuple>

#include "engine/content/config_record.hpp"
#include "engine/content/fields.hpp"

class BoostConfigSO : public engine::ConfigRecord {
 public:
  float multiplication = 0.0f;
  float cooldown = 0.0f;  // seconds of game time

  static constexpr auto fields() {
    return std::tuple{engine::field("multiplication", &BoostConfigSO::multiplication),
                      engine::field("cooldown", &BoostConfigSO::cooldown)};
  }
};
