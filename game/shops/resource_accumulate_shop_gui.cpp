/*
 * Passes a shop's numbers to the panel view shared by its kind and drives the overhead bar.
 * Creation finds or makes the view, so it has to come before enabling, which subscribes to the
 * view's upgrade event and the visual's two bar events. An upgrade request from the view is raised
 * again as this component's own event. The bar's visibility depends on the shop's state and its
 * tradesman, while closing the panel raises the tutorial event with the camera point and the
 * shop's kind.
 */
#include "game/shops/resource_accumulate_shop_gui.hpp"

#include <string>

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/text.hpp"
#include "game/core/event_manager.hpp"
#include "game/shops/resource_accumulate_shop_main.hpp"
#include "game/shops/resource_accumulate_shop_visual.hpp"
#include "game/shops/shop_gui_parent.hpp"
#include "game/shops/ui_resource_accumulate_info.hpp"

UIResourceAccumulateInfo* ResourceAccumulateShopGUI::resourceAccumulateInfo() const {
  return _resourceAccumulateInfo.get();
}

void ResourceAccumulateShopGUI::onCreate() {
  // The base's pointer has to be filled before its own creation step runs.
  _shopComponent = _resourceAccumulateComponent.get();
  ShopComponent::ObjectGUI::onCreate();
  engine::Transform* parent = _inforParent ? _inforParent->spawnParent() : nullptr;
  // Without a panel the view reference stays empty, and the later view updates do nothing.
  if (parent == nullptr) return;
  // The view is the kind's: the first shop makes it, the others use it.
  if (parent->childCount() > 0) {
    // Child 0 is taken to be the view, so anything else placed first under this parent would leave
    // the reference without one.
    _resourceAccumulateInfo = parent->child(0)->entity().getComponent<UIResourceAccumulateInfo>();
  } else if (_resourceAccumulateInfoTemplate) {
    engine::Entity& copy =
        world().instantiate(_resourceAccumulateInfoTemplate->entity(), &parent->entity(), true);
    _resourceAccumulateInfo = copy.getComponent<UIResourceAccumulateInfo>();
  }
}

// Both directions go through one function so that each subscription has its matching removal. The
// view and the visual are checked separately: a shop lacking one still listens to the other.
void ResourceAccumulateShopGUI::Subscribe(bool on) {
  using C = ResourceAccumulateShopGUI;
  auto* visual =
      _resourceAccumulateComponent
          ? _resourceAccumulateComponent->GetComponentFromItem<ResourceAccumulateShopVisual>()
          : nullptr;
  if (on) {
    if (_resourceAccumulateInfo) _resourceAccumulateInfo->onUpgrade.subscribe(this, &C::OnUpgrade);
    if (visual) {
      visual->onActiveVisible.subscribe(this, &C::OnActiveVisible);
      visual->onActiveBuild.subscribe(this, &C::ActiveCooldownBar);
    }
  } else {
    if (_resourceAccumulateInfo)
      _resourceAccumulateInfo->onUpgrade.unsubscribe(this, &C::OnUpgrade);
    if (visual) {
      visual->onActiveVisible.unsubscribe(this, &C::OnActiveVisible);
      visual->onActiveBuild.unsubscribe(this, &C::ActiveCooldownBar);
    }
  }
}

void ResourceAccumulateShopGUI::onEnable() {
  ShopComponent::ObjectGUI::onEnable();
  Subscribe(true);
}

void ResourceAccumulateShopGUI::onDisable() {
  ShopComponent::ObjectGUI::onDisable();
  Subscribe(false);
}

// Reads the tradesman flag from the shop's record rather than a copy, so a change there counts at
// the next call.
bool ResourceAccumulateShopGUI::Staffed() const {
  return _resourceAccumulateComponent &&
         _resourceAccumulateComponent->typeState() == TypeState::idle &&
         _resourceAccumulateComponent->data().isTradesman;
}

void ResourceAccumulateShopGUI::onStart() {
  // A shop that is already idle and staffed shows its bar at once; otherwise the bar is hidden
  // until one of the visual's events brings it up.
  ShowBar(Staffed());
  // This subscription lasts from start to destruction, not from enable to disable. The flag stops
  // a second start from subscribing twice and tells `onDestroy` whether there is a handler to
  // remove.
  if (_inforParent && !listensToPanel_) {
    _inforParent->onExit.subscribe(this, &ResourceAccumulateShopGUI::OnExit);
    listensToPanel_ = true;
  }
  ShopComponent::ObjectGUI::onStart();
}

void ResourceAccumulateShopGUI::onDestroy() {
  if (_inforParent && listensToPanel_) {
    _inforParent->onExit.unsubscribe(this, &ResourceAccumulateShopGUI::OnExit);
  }
  listensToPanel_ = false;
}

void ResourceAccumulateShopGUI::OnState(TypeState typeofState) {
  ShopComponent::ObjectGUI::OnState(typeofState);
}

void ResourceAccumulateShopGUI::ShowBar(bool isActive) {
  if (!_cooldownBar) return;
  // The parent is switched, not the fill image itself, so whatever else sits under the parent
  // appears and disappears with it.
  if (engine::Transform* bar = _cooldownBar->transform().parent()) {
    bar->entity().setActive(isActive);
  }
}

void ResourceAccumulateShopGUI::UpdateLevel(std::uint32_t level) {
  if (_inforParent && _inforParent->headerTxt() != nullptr) {
    // With the header "Tree" and level 3 the panel reads "Tree lvl 3".
    _inforParent->headerTxt()->setText(_headerStr + " lvl " + std::to_string(level));
  }
}

void ResourceAccumulateShopGUI::UpdatePrice(std::uint32_t level, const engine::Sprite* icon,
                                            int price) {
  if (_resourceAccumulateInfo) _resourceAccumulateInfo->UpdatePrice(level, icon, price);
}

void ResourceAccumulateShopGUI::UpdateIconReource(const engine::Sprite* icon) {
  if (_resourceAccumulateInfo) _resourceAccumulateInfo->UpdateIconReource(icon);
}

void ResourceAccumulateShopGUI::UpdatePerMin(std::uint32_t current, std::uint32_t next) {
  if (_resourceAccumulateInfo) _resourceAccumulateInfo->UpdatePerMin(current, next);
}

void ResourceAccumulateShopGUI::UpdateCapacity(std::uint32_t current, std::uint32_t next) {
  if (_resourceAccumulateInfo) _resourceAccumulateInfo->UpdateCapacity(current, next);
}

void ResourceAccumulateShopGUI::UpdateCooldownBar(float current, float max) {
  // 3 seconds into a 12 second cycle gives 0.25. The ratio is not clamped here, and the test on
  // `max` avoids a division by zero.
  if (_cooldownBar) _cooldownBar->setFillAmount(max > 0.0f ? current / max : 0.0f);
}

// Shows the bar without asking `Staffed()`, unlike `OnActiveVisible`.
void ResourceAccumulateShopGUI::ActiveCooldownBar() {
  ShowBar(true);
}

void ResourceAccumulateShopGUI::OnActiveVisible(bool isActive) {
  // Outside the idle, staffed state both showing and hiding are ignored, so the bar keeps whatever
  // visibility it had.
  if (Staffed()) ShowBar(isActive);
}

void ResourceAccumulateShopGUI::OnExit() {
  // With no camera point set, the event carries the world origin.
  const glm::vec3 point = _cameraPos ? _cameraPos->position() : glm::vec3(0.0f);
  // The shop's own kind comes first; the inherited `_typeShop` serves when no shop is linked.
  const TypeShop kind =
      _resourceAccumulateComponent ? _resourceAccumulateComponent->typeShop() : _typeShop;
  EventManager::OnTutorAccumulate.raise(point, true, kind);
}
