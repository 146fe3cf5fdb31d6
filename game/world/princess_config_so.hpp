#pragma once
// The princess's numbers: how close she stops, how fast she runs and turns.
#include "game/units/base_object_config_so.hpp"

class PrincessConfigSO : public BaseObjectConfigSO {};
