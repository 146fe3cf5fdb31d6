#pragma once
// The records the rare crystal panel works with: a held count of one colour, and one
// improvement the panel offers for crystals.
#include <string>
#include <utility>

#include "game/core/enums.hpp"

class OutfitConfigSO;

namespace RareCristal {

struct Data {
  TypeRareCrystal typeofRareCristal = TypeRareCrystal::Nothing;
  float amount = 0.0f;

  Data(TypeRareCrystal typeofRareCristal, float amount)
      : typeofRareCristal(typeofRareCristal), amount(amount) {}
};

struct UIData {
  const OutfitConfigSO* outfitConfigSO = nullptr;
  TypeImprove typeofImprove = TypeImprove::Nothing;
  std::string improveName;

  UIData(const OutfitConfigSO* outfitConfigSO, TypeImprove typeofImprove, std::string improveName)
      : outfitConfigSO(outfitConfigSO),
        typeofImprove(typeofImprove),
        improveName(std::move(improveName)) {}
};

}  // namespace RareCristal
