#pragma once
// The hero's authored numbers: the unit's shared ones, the starting progression record, and the
// timings and colours of regeneration, revival and the hit flash.
#include <cstdint>
#include <tuple>

#include <glm/vec4.hpp>

#include "engine/content/fields.hpp"
#include "game/player/player_data.hpp"
#include "game/units/base_object_config_so.hpp"

class PlayerConfigSO : public BaseObjectConfigSO {
 public:
  Player::Data data;
  float intervalRegen = 0.1f;       // seconds between regeneration ticks
  float cooldownAppearance = 2.0f;  // seconds before revival
  glm::vec4 takeDamageColor{1.0f, 0.0f, 0.0f, 1.0f};
  std::uint32_t amountFlash = 2;
  float speedtakeDamageColor = 13.0f;

  static constexpr auto fields() {
    using C = PlayerConfigSO;
    return std::tuple_cat(
        BaseObjectConfigSO::fields(),
        std::tuple{engine::field("data", &C::data),
                   engine::field("intervalRegen", &C::intervalRegen),
                   engine::field("cooldownAppearance", &C::cooldownAppearance),
                   engine::field("takeDamageColor", &C::takeDamageColor),
                   engine::field("amountFlash", &C::amountFlash),
                   engine::field("speedtakeDamageColor", &C::speedtakeDamageColor)});
  }
};
