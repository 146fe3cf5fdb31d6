#pragma once
// One kind of debris piece: the model it shows and how high it jumps. speedForward is the path
// speed, speedBackward the homing speed, speedRotate the spin.
#include <tuple>

#include "engine/core/entity.hpp"
#include "engine/core/ref.hpp"
#include "game/core/enums.hpp"
#include "game/pools/dynamic_gui_config_so.hpp"

class DebrisConfigSO : public DynamicGUIConfigSO {
 public:
  TypeDebris typeDebris = TypeDebris::coin;
  engine::Ref<engine::Entity> debrisTemplate;
  float jumpHeight = 0.0f;

  static constexpr auto fields() {
    using C = DebrisConfigSO;
    return std::tuple_cat(DynamicGUIConfigSO::fields(),
                          std::tuple{engine::field("typeDebris", &C::typeDebris),
                                     engine::field("debrisTemplate", &C::debrisTemplate),
                                     engine::field("jumpHeight", &C::jumpHeight)});
  }
};
