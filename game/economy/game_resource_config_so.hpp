#pragma once
// Everything that yields a resource when hit or killed: which resource, which debris piece flies
// off, and how long a harvested object stays gone. Read-only once authored.
#include <tuple>

#include "engine/content/fields.hpp"
#include "game/core/enums.hpp"
#include "game/economy/game_resource.hpp"
#include "game/units/base_object_config_so.hpp"

class GameResourceConfigSO : public BaseObjectConfigSO {
 public:
  const GameResource::Data& data() const { return data_; }
  TypeDebris typeDebris() const { return typeDebris_; }
  float cooldownAppearance() const { return cooldownAppearance_; }  // seconds

  static constexpr auto fields() {
    using C = GameResourceConfigSO;
    return std::tuple_cat(
        BaseObjectConfigSO::fields(),
        std::tuple{engine::field("data", &C::data_), engine::field("typeDebris", &C::typeDebris_),
                   engine::field("cooldownAppearance", &C::cooldownAppearance_)});
  }

 private:
  GameResource::Data data_;
  TypeDebris typeDebris_ = TypeDebris::coin;
  float cooldownAppearance_ = 5.0f;
};
