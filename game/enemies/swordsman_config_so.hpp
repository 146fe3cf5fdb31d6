#pragma once
// The swordsman's record: the enemy record as it is.
#include "game/enemies/enemy_config_so.hpp"

class SwordsmanConfigSO : public EnemyConfigSO {};
