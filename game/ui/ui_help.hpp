#pragma once
// The help window: when the camera has flown to a paid shop whose tradesman is still missing, it
// stops the game and shows the tradesman's picture and a text for that kind of shop; closing it
// sends the camera back and lets the game run again.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/di/container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/enums.hpp"

class TimeManager;
class UIHelpConfigSO;

class UIHelp : public engine::Component {
 public:
  // Unscaled seconds: the camera's arrival to the shade, the shade to the window, the window to
  // the okay button; both fades take kFadeDuration.
  static constexpr float kShadeDelay = 0.5f;
  static constexpr float kWindowLead = 0.2f;
  static constexpr float kOkayDelay = 1.5f;
  static constexpr float kFadeDuration = 0.3f;

  // Hub handler: the camera has arrived at a shop of this kind.
  void OnActiveSelfHelpUI(TypeShop typeShop);
  // Bound to both buttons.
  void Close();

  TypeShop targetTypeShop() const { return _targetTypeShop; }

  static constexpr auto fields() {
    using C = UIHelp;
    return std::tuple{engine::injected("_timeManager", &C::_timeManager),
                      engine::field("_uiHelpConfig", &C::_uiHelpConfig),
                      engine::field("_salesmanIcon", &C::_salesmanIcon),
                      engine::field("_background", &C::_background),
                      engine::field("_backgroundSpawnParent", &C::_backgroundSpawnParent),
                      engine::field("_description", &C::_description),
                      engine::field("_backgroundBtn", &C::_backgroundBtn),
                      engine::field("_okay", &C::_okay),
                      engine::field("_targetTypeShop", &C::_targetTypeShop)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onDestroy() override;

  TimeManager* _timeManager = nullptr;
  const UIHelpConfigSO* _uiHelpConfig = nullptr;
  engine::Ref<engine::Image> _salesmanIcon;
  engine::Ref<engine::Image> _background;                 // the shade
  engine::Ref<engine::Transform> _backgroundSpawnParent;  // the window
  engine::Ref<engine::Text> _description;
  engine::Ref<engine::Button> _backgroundBtn;
  engine::Ref<engine::Button> _okay;
  TypeShop _targetTypeShop = TypeShop::Nothing;

 private:
  engine::Routine Opening();
  void ShowContent(TypeShop typeShop);
  void Hide();

  engine::RoutineHandle opening_;
};
