#pragma once
// The build price of a location.
#include "game/economy/need_resource_config_so.hpp"

class LocationConfigSO : public NeedResourceConfigSO {};
