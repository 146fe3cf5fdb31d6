#pragma once
// One improvement offer of the rare crystal panel: which outfit record, paid with which crystal,
// shown with which pictures.
#include "game/core/enums.hpp"
#include "game/core/outfit_data.hpp"

namespace engine {
class Sprite;
class RenderTexture;
}  // namespace engine

namespace RareCristal {

struct UIDataImprove {
  Outfit::Data outfitData;
  TypeRareCrystal typeofRareCrystal = TypeRareCrystal::Nothing;
  const engine::RenderTexture* renderTexture = nullptr;
  const engine::Sprite* background = nullptr;
  float improveAmount = 0.0f;
  int cristalNeedAmount = 0;

  UIDataImprove(Outfit::Data outfitData_, TypeRareCrystal typeofRareCristal,
                const engine::RenderTexture* renderTexture_, const engine::Sprite* background_,
                float improveAmount_, int cristalNeedAmount_)
      : outfitData(outfitData_),
        typeofRareCrystal(typeofRareCristal),
        renderTexture(renderTexture_),
        background(background_),
        improveAmount(improveAmount_),
        cristalNeedAmount(cristalNeedAmount_) {}
};

}  // namespace RareCristal
