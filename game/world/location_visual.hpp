#pragma once
// The visible side of a location.
#include "game/economy/need_resource_component.hpp"

class LocationVisual : public NeedResourceComponent::Visual {};
