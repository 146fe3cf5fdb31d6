#pragma once
// Whether a unit is under control; the hero's control computes it.
#include "engine/core/component.hpp"
#include "game/units/unit_interfaces.hpp"

namespace BaseUnitComponent {

class Control : public engine::Component, public IControl {
 public:
  bool isControl() const override { return _isControl; }
  void setIsControl(bool control) override { _isControl = control; }

 protected:
  bool _isControl = false;
};

}  // namespace BaseUnitComponent
