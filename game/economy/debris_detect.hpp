#pragma once
// The trigger volume of a debris piece, through which a build site's box counts it.
#include <tuple>

#include "engine/core/ref.hpp"
#include "game/economy/debris_main.hpp"
#include "game/units/detection.hpp"

class DebrisDetect : public BaseUnitComponent::Detection {
 public:
  DebrisMain* derbisMain() const { return _derbisMain.get(); }
  BaseUnitComponent::Main* baseUnitComponent() const override { return _derbisMain.get(); }

  static constexpr auto fields() {
    return std::tuple{engine::field("_derbisMain", &DebrisDetect::_derbisMain)};
  }

 protected:
  // Touching any build site's box ends the flight; only a box of the piece's kind counts it.
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<DebrisMain> _derbisMain;
};
