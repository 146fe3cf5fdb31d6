#pragma once
// A tradesman who keeps a shop: he waits, guarded, until his guards are all dead and the hero
// comes to him; then he runs over the navigation mesh to his shop's tradesman point and puts the
// shop into service. A shop staffed in an earlier run finds him at his post from the start.
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "game/core/enums.hpp"
#include "game/enemies/enemy_main.hpp"
#include "game/units/main.hpp"
#include "game/world/tradesman_config_so.hpp"

namespace ShopComponent {
class Main;
}
class TradesmanMove;

class TradesmanMain : public BaseUnitComponent::Main {
 public:
  static constexpr float kInitDelay = 0.1f;  // seconds before a staffed shop takes him to his post

  // Shows or hides the marker over him.
  void AcitveCanvas(bool isActive);
  // True when every guard is dead; a tradesman without guards is free.
  bool IsDetect() const;
  // Handler of his own state broadcast.
  virtual void OnState(TypeState typeState);

  ShopComponent::Main* shopMain() const;
  TypeShop typeShop() const { return _typeShop; }

  static constexpr auto fields() {
    using C = TradesmanMain;
    return std::tuple_cat(
        BaseUnitComponent::Main::fields(),
        std::tuple{engine::field("tradesmanConfigSO", &C::_tradesmanConfigSO),
                   engine::field("_typeShop", &C::_typeShop),
                   engine::field("_shopComponent", &C::_shopComponent),
                   engine::field("_canvas", &C::_canvas), engine::field("_index", &C::_index),
                   engine::field("_isActive", &C::_isActive),
                   engine::field("_enemyMains", &C::_enemyMains)});
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  virtual engine::Routine Init();

  const TradesmanConfigSO* _tradesmanConfigSO = nullptr;
  TypeShop _typeShop = TypeShop::Nothing;
  engine::Ref<ShopComponent::Main> _shopComponent;  // may be empty: found by kind and index
  engine::Ref<engine::Entity> _canvas;
  std::uint32_t _index = 0;
  bool _isActive = false;
  // His guards; none authored leaves him unguarded.
  std::vector<engine::Ref<EnemyMain>> _enemyMains;
  engine::Ref<ShopComponent::Main> _shopMain;

 private:
  // Takes the shop, or steps aside for the tradesman it already has. False when he stepped aside.
  bool ServeShop();
  TradesmanMove* move() const;
};
