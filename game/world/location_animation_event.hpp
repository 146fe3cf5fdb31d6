#pragma once
// Relay on the entity that carries a location's opening animation; activating the entity plays
// it. Its clip calls "SpawnObject" (the objects start appearing), "ShakeCamera" any number of
// times and ends with "EndAnimation", which the location listens to.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "game/economy/need_resource_component.hpp"

class LocationMain;

class LocationAnimationEvent : public NeedResourceComponent::AnimationEvent {
 public:
  void SpawnObject() { onSpawnObject.raise(); }
  void ShakeCamera();

  engine::Event<> onSpawnObject;

  static constexpr auto fields() {
    return std::tuple{
        engine::field("_locationComponent", &LocationAnimationEvent::_locationComponent)};
  }
  static constexpr auto methods() {
    return std::tuple_cat(
        BaseUnitComponent::AnimationEvent::methods(),
        std::tuple{engine::method("SpawnObject", &LocationAnimationEvent::SpawnObject),
                   engine::method("ShakeCamera", &LocationAnimationEvent::ShakeCamera)});
  }

 protected:
  engine::Ref<LocationMain> _locationComponent;
};
