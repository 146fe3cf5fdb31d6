/*
 * Turns resource reports from EventManager into counter rows, listening only while enabled.
 * UpdateInfo looks the name up in _uiResourceDict, clones the template when there is no row yet,
 * and passes the icon and amount on to the row.
 */
#include "game/ui/ui_resource_control.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/event_manager.hpp"

void UIResourceControl::onCreate() {
  engine::Entity* list = entity().child(0);
  // Without a child to act as the list, rows go directly under this entity.
  _spawnParent = list != nullptr ? &list->transform() : &transform();
}

void UIResourceControl::onEnable() {
  EventManager::OnUpdateResourceGUI.subscribe(this, &UIResourceControl::UpdateInfo);
}

void UIResourceControl::onDisable() {
  EventManager::OnUpdateResourceGUI.unsubscribe(this, &UIResourceControl::UpdateInfo);
}

UIResource* UIResourceControl::row(const std::string& resourceName) const {
  auto it = _uiResourceDict.find(resourceName);
  return it == _uiResourceDict.end() ? nullptr : it->second.get();
}

void UIResourceControl::UpdateInfo(const std::string& resourceName, const engine::Sprite* icon,
                                   int amount) {
  UIResource* shown = row(resourceName);
  if (shown == nullptr) {
    if (!_uiResource || !_spawnParent) return;
    engine::Entity& copy =
        world().instantiate(_uiResource->entity(), &_spawnParent->entity(), true);
    copy.setName(std::string(resourceName));  // so that a row can be told from the others
    // Rows stack downwards in the order their resources first report.
    if (auto* rect = copy.getComponent<engine::RectTransform>()) {
      // The map does not hold the new row yet, so its size is the number of rows above: with a
      // height of 40, the first row moves by 0 and the third by 80.
      const float below = static_cast<float>(_uiResourceDict.size()) * rect->sizeDelta().y;
      rect->setAnchoredPosition(rect->anchoredPosition() - glm::vec2(0.0f, below));
    }
    shown = copy.getComponent<UIResource>();
    if (shown == nullptr) return;
    // Stored only once the component is found, so a lookup does not meet an empty entry made here.
    _uiResourceDict[resourceName] = shown;
  }
  shown->UpdateInfo(icon, amount);
}
