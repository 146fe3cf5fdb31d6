#pragma once
// The numbers short-lived pieces share: speedForward is the rise or path speed, scaled by the
// curve read at the absolute game time.
#include <tuple>

#include "game/pools/authored_curve.hpp"
#include "game/units/base_object_config_so.hpp"

class DynamicGUIConfigSO : public BaseObjectConfigSO {
 public:
  AuthoredCurve animationCurveMove;

  static constexpr auto fields() {
    return std::tuple_cat(
        BaseObjectConfigSO::fields(),
        std::tuple{engine::field("animationCurveMove", &DynamicGUIConfigSO::animationCurveMove)});
  }
};
