#pragma once
// What an outfit shop's card shows of one piece: its picture, level, name and the range of each
// improvement line, with the records behind them.
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/render/sprite.hpp"
#include "game/core/outfit_data.hpp"

namespace Outfit {

struct UIData {
  const engine::Sprite* outfitIcon = nullptr;
  std::uint32_t level = 0;
  std::string outfitName;
  std::vector<std::string> improveNames;
  std::vector<float> minValue;
  std::vector<float> maxValue;
  std::vector<Data> outfits;

  UIData() = default;
  // The names are filled in by the card afterwards.
  UIData(const engine::Sprite* outfitIcon_, std::uint32_t level_, std::string outfitName_,
         std::vector<float> minValue_, std::vector<float> maxValue_, std::vector<Data> outfits_)
      : outfitIcon(outfitIcon_),
        level(level_),
        outfitName(std::move(outfitName_)),
        minValue(std::move(minValue_)),
        maxValue(std::move(maxValue_)),
        outfits(std::move(outfits_)) {}

  static constexpr auto fields() {
    return std::tuple{engine::field("outfitIcon", &UIData::outfitIcon),
                      engine::field("level", &UIData::level),
                      engine::field("outfitName", &UIData::outfitName),
                      engine::field("improveNames", &UIData::improveNames),
                      engine::field("minValue", &UIData::minValue),
                      engine::field("maxValue", &UIData::maxValue),
                      engine::field("outfits", &UIData::outfits)};
  }
};

}  // namespace Outfit
