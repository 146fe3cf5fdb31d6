#pragma once
// The unit's visible side: tells listeners when its entity is shown or hidden.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "game/units/unit_interfaces.hpp"

namespace BaseUnitComponent {

class Visual : public engine::Component, public IVisual {
 public:
  engine::Event<bool> onActiveVisible;  // raised by kinds
  engine::Event<bool> onActiveVisual;

 protected:
  void onEnable() override { onActiveVisual.raise(true); }
  void onDisable() override { onActiveVisual.raise(false); }
};

}  // namespace BaseUnitComponent
