#pragma once
// A tradesman's numbers: `speedForward` is how fast he runs to his shop, `speedRotate` how fast he
// turns, in degrees a second.
#include "game/units/base_object_config_so.hpp"

class TradesmanConfigSO : public BaseObjectConfigSO {};
