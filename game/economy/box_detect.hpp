#pragma once
// The box's trigger volume: debris pieces of its kind that touch it are counted. Pieces know a
// box by this component.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/units/detection.hpp"

class BoxMain;

class BoxDetect : public BaseUnitComponent::Detection {
 public:
  BaseUnitComponent::Main* baseUnitComponent() const override;
  BoxMain* boxMain() const;
  // True while the box is not finished.
  bool isDetect() const override;

  static constexpr auto fields() {
    return std::tuple{engine::field("_boxMain", &BoxDetect::_boxMain)};
  }

 protected:
  void onTriggerEnter(engine::Collider& other) override;

  engine::Ref<BoxMain> _boxMain;
};
