#pragma once
// An overhead bar or label: turns every frame to face the way the camera looks.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"
#include "game/core/late_update_order.hpp"
#include "game/units/unit_interfaces.hpp"

class CameraMain;

namespace BaseUnitComponent {

class ObjectGUI : public engine::Component, public IObjectGUI {
 public:
  // Squared difference of unit forward vectors below which the label counts as facing the camera.
  static constexpr float kFacingTolerance = 1e-10f;

  int lateUpdateOrder() const override { return LateUpdateOrder::faceCamera; }

  static constexpr auto fields() {
    return std::tuple{engine::injected("_cameraMain", &ObjectGUI::_cameraMain)};
  }

 protected:
  void onStart() override;
  void lateUpdate() override;

  engine::Ref<engine::Transform> _target;
  CameraMain* _cameraMain = nullptr;  // the world's single camera, injected
};

}  // namespace BaseUnitComponent
