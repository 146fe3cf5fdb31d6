#pragma once
// The camera unit's main component; the world's single one is what overhead labels face.
// Following and cinematic moves arrive with the camera's own work.
#include "game/units/main.hpp"

class CameraMain : public BaseUnitComponent::Main {};
