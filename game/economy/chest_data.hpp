#pragma once
// A chest's reward as it is announced when the chest opens, and kept for the chest's window.
#include <string>
#include <utility>

#include "engine/render/sprite.hpp"

namespace Chest {

struct Data {
  std::string resourseName;
  int resourceAmount = 0;
  const engine::Sprite* icon = nullptr;

  Data() = default;
  Data(std::string resourseName, int resourceAmount, const engine::Sprite* icon)
      : resourseName(std::move(resourseName)), resourceAmount(resourceAmount), icon(icon) {}
};

}  // namespace Chest
