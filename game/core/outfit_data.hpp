/*
 * Describes an improvement as plain values, with one table, fields(), that ties each data member
 * to the name it is stored under.
 */
#pragma once
// One improvement of one outfit piece, as saved and as passed to the improvement events.
#include <cstdint>
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/core/enums.hpp"

namespace Outfit {

struct Data {
  TypeOutfit typeofOutfit = TypeOutfit::Nothing;
  TypeWeapon typeofWeapon = TypeWeapon::Nothing;
  TypeImprove typeofImprove = TypeImprove::Nothing;
  std::uint32_t level = 1;
  float baseAmount = 0.0f;
  float improveAmount = 0.0f;
  int indexVisual = 0;

  Data() = default;
  // Leaves indexVisual at 0, so a caller that needs another index sets it afterwards.
  Data(TypeOutfit outfit, TypeWeapon weapon, TypeImprove improve, std::uint32_t level_,
       float baseAmount_, float improveAmount_)
      : typeofOutfit(outfit),
        typeofWeapon(weapon),
        typeofImprove(improve),
        level(level_),
        baseAmount(baseAmount_),
        improveAmount(improveAmount_) {}

  // These strings are the names used in saved data: after a rename, the old name no longer matches
  // and the member keeps its default, such as 1 for level.
  static constexpr auto fields() {
    return std::tuple{engine::field("typeofOutfit", &Data::typeofOutfit),
                      engine::field("typeofWeapon", &Data::typeofWeapon),
                      engine::field("typeofImprove", &Data::typeofImprove),
                      engine::field("level", &Data::level),
                      engine::field("baseAmount", &Data::baseAmount),
                      engine::field("improveAmount", &Data::improveAmount),
                      engine::field("indexVisual", &Data::indexVisual)};
  }
};

}  // namespace Outfit
