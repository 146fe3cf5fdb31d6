/*
 * Keeps a counter row in step with two events: the box's onUpdateResource sets its icon and
 * number, and the box visual's onActiveVisible shows or hides the row's parent. The subscriptions
 * last from enable to disable, and the row is instantiated on the first update.
 */
#include "game/economy/box_gui.hpp"

#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "game/economy/box_main.hpp"
#include "game/economy/box_visual.hpp"

// The counter is the HUD's own counter row.
#include "game/ui/ui_resource.hpp"

UIResource* BoxGUI::uiResource() const {
  return _uiResource.get();
}

BoxVisual* BoxGUI::visual() const {
  return _boxMain ? _boxMain->GetComponentFromItem<BoxVisual>() : nullptr;
}

// The first child is both the parent of the row and the thing that gets hidden; without it no row
// is made.
void BoxGUI::onCreate() {
  engine::Entity* first = entity().child(0);
  _spawnParent = first != nullptr ? &first->transform() : nullptr;
}

void BoxGUI::onEnable() {
  if (_boxMain) _boxMain->onUpdateResource.subscribe(this, &BoxGUI::UpdateInfo);
  if (BoxVisual* shown = visual()) shown->onActiveVisible.subscribe(this, &BoxGUI::OnActiveVisible);
}

void BoxGUI::onDisable() {
  if (_boxMain) _boxMain->onUpdateResource.unsubscribe(this, &BoxGUI::UpdateInfo);
  if (BoxVisual* shown = visual()) {
    shown->onActiveVisible.unsubscribe(this, &BoxGUI::OnActiveVisible);
  }
}

void BoxGUI::UpdateInfo(const engine::Sprite* icon, float amount) {
  if (!_uiResource) {
    if (!_uiResourceTemplate || !_spawnParent) return;
    engine::Entity& row =
        world().instantiate(_uiResourceTemplate->entity(), &_spawnParent->entity(), true);
    _uiResource = row.getComponent<UIResource>();
    if (!_uiResource) return;
  }
  // The fraction is cut, not rounded: 2.9 shows as 2.
  _uiResource->UpdateInfo(icon, static_cast<int>(std::trunc(amount)));
}

void BoxGUI::OnActiveVisible(bool isActive) {
  // After death the camera distance no longer matters, so a sunken box does not get its counter
  // switched back on here.
  if (_boxMain && _boxMain->typeState() == TypeState::die) return;
  if (_spawnParent) _spawnParent->entity().setActive(isActive);
}
