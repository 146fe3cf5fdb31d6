/*
 * Feeds the accumulating shops' panel: the Update methods take figures and icons from the caller
 * and write them to the widgets, while a press of the upgrade button goes out through onUpgrade.
 * The production, capacity and header texts pass through Show, which also starts their punch; the
 * price amount is set plainly. The click handler is attached in onCreate and removed in onDestroy.
 */
#include "game/shops/ui_resource_accumulate_info.hpp"

#include <glm/vec3.hpp>

#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"

namespace {

void showIcon(engine::Image* image, const engine::Sprite* icon) {
  // A null icon still writes an empty id, so the image does not keep the id of the shop shown
  // before.
  if (image != nullptr) image->setSprite(icon != nullptr ? icon->id() : std::string());
}

}  // namespace

void UIResourceAccumulateInfo::onCreate() {
  if (_upgradeBtn) _upgradeBtn->onClick.subscribe(this, &UIResourceAccumulateInfo::OnUpgradeBtn);
}

void UIResourceAccumulateInfo::onDestroy() {
  if (_upgradeBtn) _upgradeBtn->onClick.unsubscribe(this, &UIResourceAccumulateInfo::OnUpgradeBtn);
}

void UIResourceAccumulateInfo::Show(engine::Text* text, const std::string& value) {
  if (text == nullptr) return;
  text->setText(value);
  auto& tweens = world().system<engine::TweenManager>();
  // Rewinds a punch still running from the previous update, so the new one does not start from a
  // half-punched scale.
  tweens.rewindAll(text->transform());
  tweens.punchScale(text->transform(), glm::vec3(kPunch), kPunchDuration, 10, 1.0f).unscaled();
}

void UIResourceAccumulateInfo::UpdatePerMin(std::uint32_t current, std::uint32_t next) {
  Show(_information.maxPerMin.get(), std::to_string(current));
  Show(_information.improvePerMin.get(), std::to_string(next));
}

void UIResourceAccumulateInfo::UpdateCapacity(std::uint32_t current, std::uint32_t next) {
  Show(_information.maxCapacity.get(), std::to_string(current));
  Show(_information.improveCapacity.get(), std::to_string(next));
}

void UIResourceAccumulateInfo::UpdatePrice(std::uint32_t level, const engine::Sprite* icon,
                                           int price) {
  // The header names the level being bought: level 2 with the default prefix reads "Upgrade to lvl
  // 3".
  Show(_information.priceHeader.get(), _priceHeaderStr + std::to_string(level + 1));
  showIcon(_information.iconPrice.get(), icon);
  if (_information.price) _information.price->setText(std::to_string(price));
}

void UIResourceAccumulateInfo::UpdateIconReource(const engine::Sprite* icon) {
  showIcon(_information.iconResource.get(), icon);
}
