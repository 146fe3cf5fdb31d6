/*
 * Binds a tradesman to a shop and drives him by his own state broadcasts. Init() settles the shop
 * first; if it is already staffed, he goes straight to disable, which places him at his post.
 * Otherwise idle hands the post to TradesmanMove and passes on to move, and the mover sets disable
 * on arrival.
 */
#include "game/world/tradesman_main.hpp"

#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "game/shops/shop_component_main.hpp"
#include "game/world/tradesman_move.hpp"

ShopComponent::Main* TradesmanMain::shopMain() const {
  return _shopMain.get();
}

void TradesmanMain::onCreate() {
  setBaseUnitConfigSO(_tradesmanConfigSO);
  BaseUnitComponent::Main::onCreate();
}

void TradesmanMain::onEnable() {
  BaseUnitComponent::Main::onEnable();
  onState.subscribe(this, &TradesmanMain::OnState);
}

void TradesmanMain::onDisable() {
  onState.unsubscribe(this, &TradesmanMain::OnState);
}

void TradesmanMain::onStart() {
  startRoutine(Init());
}

TradesmanMove* TradesmanMain::move() const {
  return GetComponentFromItem<TradesmanMove>();
}

// An authored shop is taken if _isActive is set, even from another tradesman, or if it is staffed
// but has nobody assigned yet. Without one, the first match by kind and index is used; finding no
// shop still returns true, so he stays in the world.
bool TradesmanMain::ServeShop() {
  if (!_shopComponent) {
    // The first shop of his kind and number, inactive ones included.
    for (ShopComponent::Main* shop : world().findAll<ShopComponent::Main>(true)) {
      if (shop->typeShop() == _typeShop && shop->index() == _index) {
        _shopMain = shop;
        break;
      }
    }
    if (!_shopMain) return true;
    if (_shopMain->tradesmanComponent() != nullptr) return false;
    _shopMain->setTradesmanComponent(this);
    return true;
  }
  _shopMain = _shopComponent.get();
  if (_isActive || (_shopMain->tradesmanComponent() == nullptr && _shopMain->isTradesman())) {
    _shopMain->setTradesmanComponent(this);
    return true;
  }
  return false;
}

engine::Routine TradesmanMain::Init() {
  if (!ServeShop()) {
    entity().setActive(false);
    co_return;
  }
  co_await engine::WaitSeconds{kInitDelay};
  if (_shopMain && _shopMain->isTradesman()) {
    ChangeState(TypeState::disable);
    AcitveCanvas(false);
  }
}

void TradesmanMain::AcitveCanvas(bool isActive) {
  if (_canvas) _canvas->setActive(isActive);
}

bool TradesmanMain::IsDetect() const {
  // An empty reference counts as no guard.
  for (const auto& guard : _enemyMains) {
    if (guard && guard->typeState() != TypeState::die) return false;
  }
  return true;
}

void TradesmanMain::OnState(TypeState typeState) {
  switch (typeState) {
    case TypeState::idle:
      // The target is set before the change to move, so the walk has a goal from its first frame.
      if (TradesmanMove* walker = move(); walker != nullptr && _shopMain) {
        walker->UpdateTarget(_shopMain->pointTradesman());
      }
      AcitveCanvas(false);
      ChangeState(TypeState::move);
      break;
    case TypeState::move:
      AcitveCanvas(false);
      break;
    case TypeState::disable:
      if (!_shopMain) break;
      // Reached both on arrival and at start for a staffed shop, so he ends exactly on the point
      // either way.
      _shopMain->TradesmanInPlace();
      if (engine::Transform* point = _shopMain->pointTradesman()) {
        transform().setPosition(point->position());
        transform().setRotation(point->rotation());
      }
      break;
    default:
      break;
  }
}
