#pragma once
// The camera's authored numbers: `speedForward` of the shared record is its follow rate.
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/units/base_object_config_so.hpp"

class CameraConfigSO : public BaseObjectConfigSO {
 public:
  float endFieldOfView = 2.0f;  // degrees, while the stick is pushed hard
  float speedZoom = 2.0f;       // rate of the field-of-view change

  static constexpr auto fields() {
    using C = CameraConfigSO;
    return std::tuple_cat(BaseObjectConfigSO::fields(),
                          std::tuple{engine::field("endFieldOfView", &C::endFieldOfView),
                                     engine::field("speedZoom", &C::speedZoom)});
  }
};
