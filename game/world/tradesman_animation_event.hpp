#pragma once
// The relay of a tradesman's animation (bool "Run").
#include "game/units/animation_event.hpp"

class TradesmanAnimationEvent : public BaseUnitComponent::AnimationEvent {};
