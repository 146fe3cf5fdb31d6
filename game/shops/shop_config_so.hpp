#pragma once
// The price of a shop's build site; each shop kind's own record derives from it, so that record is
// also what its site charges.
#include "game/economy/need_resource_config_so.hpp"

class ShopConfigSO : public NeedResourceConfigSO {};
