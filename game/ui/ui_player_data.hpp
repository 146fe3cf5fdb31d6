#pragma once
// What the HUD remembers across runs, saved under "UIPlayer".
#include <tuple>

#include "engine/content/fields.hpp"

struct UIPlayerData {
  bool isActiveRareCrystal = false;  // the first-availability highlight has been shown

  static constexpr auto fields() {
    return std::tuple{engine::field("isActiveRareCrystal", &UIPlayerData::isActiveRareCrystal)};
  }
};
