#pragma once
// The overhead display of a location, facing the camera.
#include "game/units/object_gui.hpp"

class LocationGUI : public BaseUnitComponent::ObjectGUI {};
