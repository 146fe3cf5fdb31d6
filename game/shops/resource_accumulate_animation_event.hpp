#pragma once
// The relay of an accumulating shop's production animation: its loop ends each cycle with
// "EndAnimation", and the shop switches the animation on and off.
#include "engine/animation/animator.hpp"
#include "game/units/animation_event.hpp"

class ResourceAccumulateAnimationEvent : public BaseUnitComponent::AnimationEvent {
 public:
  void ActiveAnimator(bool isActive) {
    if (engine::Animator* found = animator()) found->setEnabled(isActive);
  }
};
