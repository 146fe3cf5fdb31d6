#pragma once
// Relay for improvements bought or chosen for a unit; the unit's other components listen to it.
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "game/core/outfit_data.hpp"
#include "game/units/unit_interfaces.hpp"

namespace BaseUnitComponent {

class ObjectImprove : public engine::Component, public IObjectImprove {
 public:
  virtual void Improve(const Outfit::Data& improve) { onImproveData.raise(improve); }
  void Improve() override { onImprove.raise(); }

  engine::Event<const Outfit::Data&> onImproveData;
  engine::Event<> onImprove;
};

}  // namespace BaseUnitComponent
