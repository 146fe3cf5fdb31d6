/*
 * Opens and closes the kind's shared panel by how long the hero stays. The detection feeds
 * UpdateTarget, and ActiveShop reads that target every frame. _isOpen is this shop's own memory,
 * not the panel's state: it stays true after the hero closes the panel himself, which prevents a
 * reopening until the target becomes null.
 */
#include "game/shops/shop_component_object_gui.hpp"

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/text.hpp"
#include "game/shops/shop_component_detection.hpp"
#include "game/shops/shop_component_main.hpp"
#include "game/shops/shop_gui_parent.hpp"

// The shop shows its tradesman's prompt while the paid site waits for him.
#include "game/world/tradesman_main.hpp"

namespace ShopComponent {

ShopGUIParent* ObjectGUI::inforParent() const {
  return _inforParent.get();
}

void ObjectGUI::onCreate() {
  // The last panel of the kind wins.
  for (ShopGUIParent* panel : world().findAll<ShopGUIParent>(/*includeInactive=*/true)) {
    if (panel->typeShop() == _typeShop) _inforParent = panel;
  }
  // Shops of one kind write to the same header, so the last one created decides its text.
  if (_inforParent && _inforParent->headerTxt() != nullptr) {
    _inforParent->headerTxt()->setText(_headerStr);
  }
}

Detection* ObjectGUI::detection() const {
  return _shopComponent != nullptr ? _shopComponent->GetComponentFromItem<Detection>() : nullptr;
}

void ObjectGUI::onEnable() {
  if (_shopComponent) _shopComponent->onState.subscribe(this, &ObjectGUI::OnState);
  if (Detection* detect = detection())
    detect->onDetectTarget.subscribe(this, &ObjectGUI::UpdateTarget);
}

void ObjectGUI::onDisable() {
  if (_shopComponent) _shopComponent->onState.unsubscribe(this, &ObjectGUI::OnState);
  if (Detection* detect = detection()) {
    detect->onDetectTarget.unsubscribe(this, &ObjectGUI::UpdateTarget);
  }
}

void ObjectGUI::OnState(TypeState typeofState) {
  if (typeofState != TypeState::idle) return;
  // Dropping the target means a hero already in the volume has to enter again before the panel can
  // open.
  _targetUnit = nullptr;
  if (_shopComponent && _shopComponent->tradesmanComponent() != nullptr &&
      !_shopComponent->isTradesman()) {
    _shopComponent->tradesmanComponent()->AcitveCanvas(true);
  }
}

void ObjectGUI::UpdateTarget(BaseUnitComponent::Main* unit) {
  _targetUnit = unit;
}

void ObjectGUI::EnableUI() {
  if (_inforParent) _inforParent->Open();
  _countTime = 0.0f;
}

void ObjectGUI::DisableUI() {
  if (_inforParent) _inforParent->Close();
  _countTime = 0.0f;
}

void ObjectGUI::ActiveShop() {
  if (_targetUnit) {
    if (_shopComponent == nullptr || !_shopComponent->isActive()) {
      // Runs each frame while the hero is at a shop that is not working yet. It holds the timer at
      // 0, and Close returns at once if the panel is shut.
      DisableUI();
      return;
    }
    if (_isOpen || _targetUnit->typeState() != TypeState::idle) return;
    _countTime += time().deltaTime();
    // The comparison is strict: with an interval of 0.5 and frames of 0.25, the panel opens on the
    // third idle frame.
    if (_countTime > _interval) {
      EnableUI();
      _isOpen = true;
    }
  } else if (_isOpen) {
    // If the hero has already closed the panel this does nothing to it, but clearing the flag lets
    // his next visit open it.
    DisableUI();
    _isOpen = false;
  }
}

}  // namespace ShopComponent
