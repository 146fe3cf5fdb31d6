#pragma once
// An accumulating shop's side of the panel and its overhead production bar: it writes the shop's
// numbers into the kind's shared content view, fills the bar with the cycle, and starts the kind's
// tutorial when the panel is closed before it has run.
#include <cstdint>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"
#include "game/shops/shop_component_object_gui.hpp"

class ResourceAccumulateShopMain;
class UIResourceAccumulateInfo;

class ResourceAccumulateShopGUI : public ShopComponent::ObjectGUI {
 public:
  void OnState(TypeState typeofState) override;

  void UpdateLevel(std::uint32_t level);
  void UpdatePrice(std::uint32_t level, const engine::Sprite* icon, int price);
  void UpdateIconReource(const engine::Sprite* icon);
  void UpdatePerMin(std::uint32_t current, std::uint32_t next);
  void UpdateCapacity(std::uint32_t current, std::uint32_t next);
  // Bar fill = current / max; 0 when max is not above 0.
  void UpdateCooldownBar(float current, float max);
  void ActiveCooldownBar();
  void OnActiveVisible(bool isActive);
  void OnUpgrade() { onUpgrade.raise(); }
  void OnExit();

  UIResourceAccumulateInfo* resourceAccumulateInfo() const;

  engine::Event<> onUpgrade;

  static constexpr auto fields() {
    using C = ResourceAccumulateShopGUI;
    return std::tuple_cat(
        ShopComponent::ObjectGUI::fields(),
        std::tuple{
            engine::field("_resourceAccumulateComponent", &C::_resourceAccumulateComponent),
            engine::field("_resourceAccumulateInfoTemplate", &C::_resourceAccumulateInfoTemplate),
            engine::field("_cooldownBar", &C::_cooldownBar),
            engine::field("_cameraPos", &C::_cameraPos)});
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onDestroy() override;

  engine::Ref<ResourceAccumulateShopMain> _resourceAccumulateComponent;
  engine::Ref<UIResourceAccumulateInfo> _resourceAccumulateInfoTemplate;
  engine::Ref<engine::Image> _cooldownBar;  // its parent is the overhead bar
  engine::Ref<engine::Transform> _cameraPos;
  engine::Ref<UIResourceAccumulateInfo> _resourceAccumulateInfo;

 private:
  void ShowBar(bool isActive);
  // Idle and staffed: the only state in which the bar may show.
  bool Staffed() const;
  void Subscribe(bool on);
  bool listensToPanel_ = false;
};
