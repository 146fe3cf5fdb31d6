#pragma once
// Relay on the entity that carries a location's opening animation; its clip ends with
// "EndAnimation", which the location listens to.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/units/animation_event.hpp"

class LocationMain;

class LocationAnimationEvent : public BaseUnitComponent::AnimationEvent {
 public:
  static constexpr auto fields() {
    return std::tuple{
        engine::field("_locationComponent", &LocationAnimationEvent::_locationComponent)};
  }

 protected:
  engine::Ref<LocationMain> _locationComponent;
};
