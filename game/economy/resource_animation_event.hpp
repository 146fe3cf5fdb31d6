#pragma once
// The tree's or rock's animation relay: the emerging clip calls OnEndRevive at its end.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "game/economy/game_resource_component.hpp"

class ResourceAnimationEvent : public GameResourceComponent::AnimationEvent {
 public:
  void OnEndRevive() { onEndRevive.raise(); }

  engine::Event<> onEndRevive;

  static constexpr auto methods() {
    return std::tuple_cat(
        AnimationEvent::methods(),
        std::tuple{engine::method("OnEndRevive", &ResourceAnimationEvent::OnEndRevive)});
  }
};
