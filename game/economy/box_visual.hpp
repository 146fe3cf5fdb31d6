#pragma once
// Tells the box's display, once a second, whether the camera is near enough to show it.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "game/units/visual.hpp"

class BoxVisual : public BaseUnitComponent::Visual {
 public:
  static constexpr auto fields() {
    using C = BoxVisual;
    return std::tuple{engine::field("_distance", &C::_distance),
                      engine::field("_interavl", &C::_interavl)};
  }

 protected:
  void onCreate() override;
  void update() override;

  engine::Ref<engine::Transform> _mainCameraT;
  float _distance = 80.0f;  // units: farther than this from the camera hides the display
  float _countTime = 0.0f;
  float _interavl = 1.0f;  // seconds between tests
};
