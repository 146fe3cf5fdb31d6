#pragma once
// A collected boost: how much it multiplies and for how many seconds of game time.
#include <tuple>

#include "engine/content/fields.hpp"

namespace Boost {

struct Data {
  float multiplication = 0.0f;
  float cooldown = 0.0f;

  Data() = default;
  Data(float multiplication_, float cooldown_)
      : multiplication(multiplication_), cooldown(cooldown_) {}

  static constexpr auto fields() {
    return std::tuple{engine::field("multiplication", &Data::multiplication),
                      engine::field("cooldown", &Data::cooldown)};
  }
};

}  // namespace Boost
