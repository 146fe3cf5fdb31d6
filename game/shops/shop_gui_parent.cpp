/*
 * Runs the opening and closing of one kind's panel. StartAnimation and Open both lead to the
 * Opening routine, while the buttons and Close end in ExitBtn. _isOpen blocks a second opening,
 * and the Stop made on opening is matched by the Resume in ExitBtn.
 */
#include "game/shops/shop_gui_parent.hpp"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/time_manager.hpp"
#include "game/shops/resource_accumulate_shop_main.hpp"

// The buttons stay bound from creation to destruction, while the hub subscription follows enabling
// and disabling.
void ShopGUIParent::onCreate() {
  if (_exitBtn) _exitBtn->onClick.subscribe(this, &ShopGUIParent::ExitBtn);
  if (_backgroundExitBtn) _backgroundExitBtn->onClick.subscribe(this, &ShopGUIParent::ExitBtn);
}

void ShopGUIParent::onDestroy() {
  if (_exitBtn) _exitBtn->onClick.unsubscribe(this, &ShopGUIParent::ExitBtn);
  if (_backgroundExitBtn) _backgroundExitBtn->onClick.unsubscribe(this, &ShopGUIParent::ExitBtn);
}

void ShopGUIParent::onEnable() {
  EventManager::OnActiveSelfShopUI.subscribe(this, &ShopGUIParent::StartAnimation);
}

void ShopGUIParent::onDisable() {
  EventManager::OnActiveSelfShopUI.unsubscribe(this, &ShopGUIParent::StartAnimation);
}

void ShopGUIParent::StartAnimation(TypeShop typeShop, bool isFirst) {
  if (typeShop != _typeShop || _isOpen) return;
  stopRoutine(opening_);
  opening_ = startRoutine(Opening(isFirst));
}

void ShopGUIParent::Open() {
  if (_isOpen) return;
  StartAnimation(_typeShop, false);
  // Set after the call, because StartAnimation refuses to run once the flag is true.
  _isOpen = true;
}

void ShopGUIParent::Close() {
  // Without this check, closing a shut panel would resume game time and raise the exit events.
  if (_isOpen) ExitBtn();
}

// Game time stands still while the panel is open, so all of it runs on unscaled time.
engine::Routine ShopGUIParent::Opening(bool isFirst) {
  auto& tweens = world().system<engine::TweenManager>();
  if (_timeManager != nullptr) _timeManager->Stop();
  // Set before the first wait, so a broadcast during the delay cannot restart the opening.
  _isOpen = true;
  // After a flight the shade starts at 1.0 s and the window at 1.2 s, done by 1.5 s; otherwise
  // they start at 0 and 0.2 s.
  if (isFirst) co_await engine::WaitUnscaledSeconds{kFirstDelay};

  if (_background) {
    const glm::vec4 color = _background->color();
    _background->setColor(glm::vec4(color.r, color.g, color.b, 0.0f));
    tweens.rewindAll(*_background);
    tweens
        .tweenColor(*_background, &engine::Image::color, &engine::Image::setColor, color,
                    kFadeDuration)
        .unscaled();
    // Shown only once its alpha is 0, so the shade does not flash at full strength.
    _background->entity().setActive(true);
  }
  if (engine::Entity* content = entity().child(0)) content->setActive(true);
  co_await engine::WaitUnscaledSeconds{kWindowLead};

  if (_backgroundSpawnParent) {
    engine::Transform& window = *_backgroundSpawnParent;
    tweens.rewindAll(window);
    // Read before the scale is zeroed, since it is the tween's target.
    const glm::vec3 scale = window.localScale();
    window.setLocalScale(glm::vec3(0.0f));
    tweens.scaleTo(window, scale, kFadeDuration).unscaled();
    window.entity().setActive(true);
  }
}

// The flags are static, so the answer holds for the whole kind rather than for one shop.
bool ShopGUIParent::TutorialDue() const {
  switch (_typeShop) {
    case TypeShop::accumulateTree:
      return !ResourceAccumulateShopMain::IsTutorTree;
    case TypeShop::accumulateCrystal:
      return !ResourceAccumulateShopMain::IsTutorCrystal;
    default:
      return false;
  }
}

// A close during the opening ends it, so nothing reappears later.
void ShopGUIParent::ExitBtn() {
  stopRoutine(opening_);
  opening_ = {};
  if (engine::Entity* content = entity().child(0)) content->setActive(false);
  if (_background) _background->entity().setActive(false);
  if (_backgroundSpawnParent) _backgroundSpawnParent->entity().setActive(false);
  _isOpen = false;
  if (_timeManager != nullptr) _timeManager->Resume();
  // By now the panel is marked closed and Resume has been called, so listeners of either event can
  // rely on both. Exactly one of the two events is raised.
  if (TutorialDue()) {
    onExit.raise();
    return;
  }
  EventManager::OnEndBuilding.raise(glm::vec3(0.0f), false, _typeShop);
}
