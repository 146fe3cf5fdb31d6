#pragma once
// The counter over a box: the resource's icon and how many are still missing. It faces the
// camera, and hides while the camera is far away.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/sprite.hpp"
#include "game/units/object_gui.hpp"

class BoxMain;
class BoxVisual;
class UIResource;

class BoxGUI : public BaseUnitComponent::ObjectGUI {
 public:
  // Handler of the box's `onUpdateResource`.
  void UpdateInfo(const engine::Sprite* icon, float amount);
  // Handler of the box visual's `onActiveVisible`; a finished box stays hidden.
  void OnActiveVisible(bool isActive);

  UIResource* uiResource() const;

  static constexpr auto fields() {
    using C = BoxGUI;
    return std::tuple_cat(
        BaseUnitComponent::ObjectGUI::fields(),
        std::tuple{engine::field("_boxMain", &C::_boxMain),
                   engine::field("_uiResourceTemplate", &C::_uiResourceTemplate)});
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  engine::Ref<BoxMain> _boxMain;
  engine::Ref<UIResource> _uiResourceTemplate;
  engine::Ref<UIResource> _uiResource;  // made on first use
  engine::Ref<engine::Transform> _spawnParent;

 private:
  BoxVisual* visual() const;
};
