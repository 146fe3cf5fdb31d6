/*
 * Runs the resource icon from activation to return. UpdateInfo fills in the picture and amount,
 * then enabling the entity starts the rise in one component and the fade in another. Both routines
 * end by putting the unit into the die state, and Die hands the icon back to the dynamic GUI pool.
 */
#include "game/pools/resource_dynamic_gui.hpp"

#include "engine/core/entity.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/pools/rise_and_fade.hpp"

void ResourceDynamicGUIMain::onCreate() {
  DynamicGUIComponent::Main::onCreate();
  // The base class gets the same config through its own setter, as it does not know the derived
  // field.
  setBaseUnitConfigSO(reourceDynamicGUIConfigSO_);
}

void ResourceDynamicGUIMain::UpdateInfo(const engine::Sprite* sprite, std::int16_t amountResource) {
  // An amount of 5 shows as "+5"; with no GUI component among the items nothing changes.
  if (auto* gui = GetComponentFromItem<ResourceDynamicGUI>()) {
    gui->UpdateGUI(sprite, "+" + std::to_string(amountResource));
  }
}

void ResourceDynamicGUIMain::Die() {
  // Without a pool manager or its GUI pool the icon is not handed back.
  if (PoolManager* pools = poolManager(); pools != nullptr && pools->poolDynamicGUI()) {
    pools->poolDynamicGUI()->PutResourceGUI(this);
  }
}

void ResourceDynamicGUIMove::onEnable() {
  // Icons are reused, so a rise left from an earlier activation must stop before a new one moves
  // the same unit.
  stopRoutine(rise_);
  const ResourceDynamicGUIMain* main = _resourceDynGUIComp.get();
  if (main == nullptr || main->reourceDynamicGUIConfigSO() == nullptr) return;
  const ResourceDynamicGUIConfigSO& config = *main->reourceDynamicGUIConfigSO();
  // The empty Punch has zero scale and duration, which makes Rise skip the punch tween.
  rise_ = startRoutine(floating_label::Rise(*this, *_resourceDynGUIComp, config.increaseEndPosY,
                                            config.animationCurveMove, {}, _punchScaleTween));
}

void ResourceDynamicGUI::onCreate() {
  if (!_canvasGroup) _canvasGroup = entity().getComponent<engine::CanvasGroup>();
}

void ResourceDynamicGUI::onEnable() {
  stopRoutine(fade_);
  const ResourceDynamicGUIMain* main = _resourceDynGUIComp.get();
  if (main == nullptr || main->reourceDynamicGUIConfigSO() == nullptr || !_canvasGroup) return;
  const ResourceDynamicGUIConfigSO& config = *main->reourceDynamicGUIConfigSO();
  fade_ = startRoutine(floating_label::Fade(*this, *_canvasGroup, *_resourceDynGUIComp,
                                            config.speedInvizible, config.animationCurveInvizible,
                                            false));
}

void ResourceDynamicGUI::UpdateGUI(const engine::Sprite* sprite, std::string text) {
  if (_image) _image->setSprite(sprite != nullptr ? sprite->id() : std::string());
  if (_textMesh) _textMesh->setText(std::move(text));
}
