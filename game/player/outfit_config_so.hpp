#pragma once
// An outfit piece as authored: which piece, which tool, and the improvements it carries with
// their starting values. The order of `improves` is the order of the piece's saved records; a
// tool's first entry is its damage.
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/config_record.hpp"
#include "engine/content/fields.hpp"
#include "engine/render/sprite.hpp"
#include "game/core/enums.hpp"
#include "game/player/ui_improve_config_so.hpp"

class OutfitConfigSO : public engine::ConfigRecord {
 public:
  struct ImproveData {
    float baseAmount = 0.0f;
    const UIImproveConfigSO* data = nullptr;

    static constexpr auto fields() {
      return std::tuple{engine::field("baseAmount", &ImproveData::baseAmount),
                        engine::field("data", &ImproveData::data)};
    }
  };

  TypeOutfit typeofOutfit = TypeOutfit::weapon;
  TypeWeapon typeofWeapon = TypeWeapon::Nothing;
  std::vector<ImproveData> improves;
  std::string outfitName;
  const engine::Sprite* icon = nullptr;

  static constexpr auto fields() {
    using C = OutfitConfigSO;
    return std::tuple{engine::field("typeofOutfit", &C::typeofOutfit),
                      engine::field("typeofWeapon", &C::typeofWeapon),
                      engine::field("improves", &C::improves),
                      engine::field("outfitName", &C::outfitName), engine::field("icon", &C::icon)};
  }
};
