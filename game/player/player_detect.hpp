#pragma once
// The hero's detector: the one collider that world triggers recognise as the hero.
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/content/ref_codec.hpp"
#include "engine/core/event.hpp"
#include "game/player/player_main.hpp"
#include "game/units/detection.hpp"

namespace GameResourceComponent {
class Main;
}

class PlayerDetect : public BaseUnitComponent::Detection {
 public:
  BaseUnitComponent::Main* baseUnitComponent() const override;

  engine::Event<const std::vector<GameResourceComponent::Main*>&> onDetectResource;
  engine::Event<float> onHealingCamp;

  static constexpr auto fields() {
    using C = PlayerDetect;
    return std::tuple{engine::field("_playerComponent", &C::_playerComponent),
                      engine::field("_radiusCheckTarget", &C::_radiusCheckTarget),
                      engine::field("_angleCheckTarget", &C::_angleCheckTarget)};
  }

 protected:
  // The forward cone check and the healing-camp contacts arrive with harvesting.
  engine::Ref<PlayerMain> _playerComponent;
  float _radiusCheckTarget = 0.0f;
  float _angleCheckTarget = 0.0f;  // degrees
};
