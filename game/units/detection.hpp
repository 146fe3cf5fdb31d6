#pragma once
// What a unit senses; each kind computes the flag and names its own main component.
#include "engine/core/component.hpp"
#include "game/units/main.hpp"
#include "game/units/unit_interfaces.hpp"

namespace BaseUnitComponent {

class Detection : public engine::Component, public IDetection {
 public:
  virtual Main* baseUnitComponent() const { return nullptr; }
  bool isDetect() const override { return _isDetect; }
  void setIsDetect(bool detect) override { _isDetect = detect; }

 protected:
  bool _isDetect = false;
};

}  // namespace BaseUnitComponent
