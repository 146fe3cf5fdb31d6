/*
 * Holds the link from a resource's main component to its animation relay and its shake tween,
 * whose handle is kept so that the next hit can rewind it and destruction can kill it.
 */
#pragma once
// The visible tree or rock: emerges whenever it is shown and shakes on every hit.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/economy/game_resource_component.hpp"
#include "game/economy/resource_main.hpp"

class ResourceAnimationEvent;

class ResourceVisual : public GameResourceComponent::Visual {
 public:
  static constexpr const char* _emergingName = "Emerging";

  void ShakeRotation();

  static constexpr auto fields() {
    return std::tuple{engine::field("_resourceComponent", &ResourceVisual::_resourceComponent)};
  }

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDestroy() override;

  engine::Ref<ResourceMain> _resourceComponent;

 private:
  ResourceAnimationEvent* _resourceAnimationEvent = nullptr;
  engine::TweenHandle _tweenShakeRotate;
  // This and the strength stay 0 when onStart finds no main component or no record.
  float _durationShake = 0.0f;
  float _strenght = 0.0f;
};
