#pragma once
// The robber's record: a swordsman's plus how much of its resource each of his blows steals.
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/enemies/swordsman_config_so.hpp"

class RobberConfigSO : public SwordsmanConfigSO {
 public:
  int amountTakeGold = 1;

  static constexpr auto fields() {
    return std::tuple_cat(
        SwordsmanConfigSO::fields(),
        std::tuple{engine::field("amountTakeGold", &RobberConfigSO::amountTakeGold)});
  }
};
