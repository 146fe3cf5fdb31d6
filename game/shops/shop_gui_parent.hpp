#pragma once
// The screen panel of one kind of shop; every shop of that kind fills it with its own content.
// Opening stops the game, fades the shade in and scales the window up, all on unscaled time;
// closing lets the game run again and sends the camera back, unless the kind's accumulating
// tutorial is still due, which then starts instead.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/di/container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/enums.hpp"

class TimeManager;

class ShopGUIParent : public engine::Component {
 public:
  // Unscaled seconds: the wait after a camera flight, the shade's lead over the window, each fade.
  static constexpr float kFirstDelay = 1.0f;
  static constexpr float kWindowLead = 0.2f;
  static constexpr float kFadeDuration = 0.3f;

  // Hub handler: opens when the kind is this panel's and it is not open yet.
  void StartAnimation(TypeShop typeShop, bool isFirst);
  void Open();
  void Close();
  // Bound to both buttons.
  void ExitBtn();

  TypeShop typeShop() const { return _typeShop; }
  engine::Text* headerTxt() const { return _headerTxt.get(); }
  engine::Transform* spawnParent() const { return _spawnParent.get(); }
  bool isOpen() const { return _isOpen; }

  // Raised by a close while the kind's accumulating tutorial is due, instead of the camera return.
  engine::Event<> onExit;

  static constexpr auto fields() {
    using C = ShopGUIParent;
    return std::tuple{engine::injected("_timeManager", &C::_timeManager),
                      engine::field("typeShop", &C::_typeShop),
                      engine::field("headerTxt", &C::_headerTxt),
                      engine::field("spawnParent", &C::_spawnParent),
                      engine::field("_backgroundSpawnParent", &C::_backgroundSpawnParent),
                      engine::field("_background", &C::_background),
                      engine::field("_exitBtn", &C::_exitBtn),
                      engine::field("_backgroundExitBtn", &C::_backgroundExitBtn)};
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  TimeManager* _timeManager = nullptr;
  TypeShop _typeShop = TypeShop::Nothing;
  engine::Ref<engine::Text> _headerTxt;
  engine::Ref<engine::Transform> _spawnParent;
  engine::Ref<engine::Transform> _backgroundSpawnParent;  // the window
  engine::Ref<engine::Image> _background;                 // the shade
  engine::Ref<engine::Button> _exitBtn;
  engine::Ref<engine::Button> _backgroundExitBtn;
  bool _isOpen = false;

 private:
  engine::Routine Opening(bool isFirst);
  // True while the kind's accumulating tutorial has not run.
  bool TutorialDue() const;

  engine::RoutineHandle opening_;
};
