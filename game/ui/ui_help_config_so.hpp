#pragma once
// What the help window tells about each kind of shop whose tradesman is still missing: his
// picture and a line of text.
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/config_record.hpp"
#include "engine/content/fields.hpp"
#include "engine/render/sprite.hpp"
#include "game/core/enums.hpp"

class UIHelpConfigSO : public engine::ConfigRecord {
 public:
  struct Config {
    TypeShop typeShop = TypeShop::Nothing;
    const engine::Sprite* salesmanIcon = nullptr;
    std::string description;

    static constexpr auto fields() {
      return std::tuple{engine::field("typeShop", &Config::typeShop),
                        engine::field("salesmanIcon", &Config::salesmanIcon),
                        engine::field("description", &Config::description)};
    }
  };

  // The first entry of a kind is the one shown.
  std::vector<Config> configs;

  // The first entry of this kind; null when there is none.
  const Config* find(TypeShop typeShop) const {
    for (const Config& config : configs) {
      if (config.typeShop == typeShop) return &config;
    }
    return nullptr;
  }

  static constexpr auto fields() {
    return std::tuple{engine::field("configs", &UIHelpConfigSO::configs)};
  }
};
