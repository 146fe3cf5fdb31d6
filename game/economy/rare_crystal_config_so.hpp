#pragma once
// A rare crystal of one colour: how it jumps out when dropped (speedForward is the jump speed),
// floats and spins while it waits to be picked up.
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/core/enums.hpp"
#include "game/units/base_object_config_so.hpp"

class RareCrystalConfigSO : public BaseObjectConfigSO {
 public:
  TypeRareCrystal typeofRareCrystal = TypeRareCrystal::Nothing;
  float smooth = 10.0f;  // steps of the jump path
  float height = 1.5f;   // factor of the jump arc
  float levitaionHeight = 1.5f;
  float levitaionSpeed = 1.5f;  // upper bound of the float rate
  float rotateSpeed = 1.5f;     // upper bound of the spin, degrees per second

  static constexpr auto fields() {
    using C = RareCrystalConfigSO;
    return std::tuple_cat(
        BaseObjectConfigSO::fields(),
        std::tuple{engine::field("typeofRareCrystal", &C::typeofRareCrystal),
                   engine::field("smooth", &C::smooth), engine::field("height", &C::height),
                   engine::field("levitaionHeight", &C::levitaionHeight),
                   engine::field("levitaionSpeed", &C::levitaionSpeed),
                   engine::field("rotateSpeed", &C::rotateSpeed)});
  }
};
