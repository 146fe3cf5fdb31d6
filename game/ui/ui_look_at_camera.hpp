#pragma once
// An overhead element of the world (a prompt, a marker) that turns every frame to look the way
// the camera looks.
#include "game/units/object_gui.hpp"

class UILookAtCamera : public BaseUnitComponent::ObjectGUI {};
