#pragma once
// One kind of improvement as the level-up cards and the outfits describe it: its title, picture
// and what one level of it adds.
#include <string>
#include <tuple>

#include "engine/content/config_record.hpp"
#include "engine/content/fields.hpp"
#include "engine/render/sprite.hpp"
#include "game/core/enums.hpp"

class UIImproveConfigSO : public engine::ConfigRecord {
 public:
  TypeImprove typeofImprove = TypeImprove::Nothing;
  std::string nameTxt;
  float improveAmount = 0.0f;  // added per level by the outfit entry that uses it
  std::string increaseTxt;     // shown after a "+"
  const engine::Sprite* icon = nullptr;

  static constexpr auto fields() {
    using C = UIImproveConfigSO;
    return std::tuple{
        engine::field("typeofImprove", &C::typeofImprove), engine::field("nameTxt", &C::nameTxt),
        engine::field("improveAmount", &C::improveAmount),
        engine::field("increaseTxt", &C::increaseTxt), engine::field("icon", &C::icon)};
  }
};
