#pragma once
// An overhead bar or label: turns every frame to face the way the camera looks.
#include <tuple>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"
#include "game/core/late_update_order.hpp"
#include "game/units/unit_interfaces.hpp"

namespace BaseUnitComponent {

class ObjectGUI : public engine::Component, public IObjectGUI {
 public:
  int lateUpdateOrder() const override { return LateUpdateOrder::faceCamera; }

 protected:
  void onStart() override;
  void lateUpdate() override;

  engine::Ref<engine::Transform> _target;
};

}  // namespace BaseUnitComponent
