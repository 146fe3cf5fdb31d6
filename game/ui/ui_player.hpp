#pragma once
// The hero's panel on the screen canvas: level line, experience bar, damage flash and the rare
// crystal button; also the switchboard that opens the level-up choice, the rare crystal panel and
// the chest window.
//
// The rare crystal panel and the chest window are held by their window entities for now: opening,
// closing and stopping time work, while filling them (the panel's rows and count of improvements
// ready, the chest's reward) comes with those windows' own components.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/di/container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/ui_improve_control.hpp"
#include "game/ui/ui_player_data.hpp"

class TimeManager;

class PlayerMain;
namespace Chest {
struct Data;
}

class UIPlayer : public engine::Component {
 public:
  static constexpr const char* _keyData = "UIPlayer";
  static constexpr const char* kLevelPrefix = "等级 ";
  static constexpr const char* kActiveParameter = "Active";
  static constexpr float kFlashAlpha = 0.7f;
  static constexpr float kFrameFillSpeed = 2.0f;  // the frame fills in half a second
  static constexpr float kHighlightDuration = 1.5f;

  void OnLevel(std::uint32_t level);
  void OnTakeLevel(std::uint32_t level);
  void UpdateExpirienceBar(float current, float target);
  void OnTakeDamage();
  void OnChest(const Chest::Data& data);
  void OnAvailableRareCrystal(bool isActive);
  void AvailableRareCrystal() { OnAvailableRareCrystal(true); }
  void ActiveRareCristal();

  const UIPlayerData& data() const { return _data; }
  bool isChangeColorTakeDamage() const { return _isChangeColorTakeDamage; }

  static constexpr auto fields() {
    using C = UIPlayer;
    return std::tuple{engine::injected("_timeManager", &C::_timeManager),
                      engine::field("_takeDamage", &C::_takeDamage),
                      engine::field("_expirienceBar", &C::_expirienceBar),
                      engine::field("_expirienceParent", &C::_expirienceParent),
                      engine::field("_levelTxt", &C::_levelTxt),
                      engine::field("_uiImproveControl", &C::_uiImproveControl),
                      engine::field("_uIRareCristalControl", &C::_uIRareCristalControl),
                      engine::field("_uiChest", &C::_uiChest),
                      engine::field("_cristalBtn", &C::_cristalBtn),
                      engine::field("_cristalBtnAnimator", &C::_cristalBtnAnimator),
                      engine::field("_amountRareCrystalTxt", &C::_amountRareCrystalTxt),
                      engine::field("_shadowWindow", &C::_shadowWindow)};
  }

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  TimeManager* _timeManager = nullptr;
  engine::Ref<engine::Image> _takeDamage;
  engine::Ref<engine::Image> _expirienceBar;
  engine::Ref<engine::Image> _expirienceParent;
  engine::Ref<engine::Text> _levelTxt;
  engine::Ref<UIImproveControl> _uiImproveControl;
  engine::Ref<engine::Entity> _uIRareCristalControl;  // the panel's window
  engine::Ref<engine::Entity> _uiChest;               // the chest's window
  std::vector<engine::Ref<engine::Button>> _cristalBtn;
  engine::Ref<engine::Animator> _cristalBtnAnimator;
  engine::Ref<engine::Text> _amountRareCrystalTxt;  // its parent entity is the badge
  engine::Ref<engine::Transform> _shadowWindow;     // optional
  engine::Ref<PlayerMain> _playerMain;
  float _speedTakeDamageColor = 0.0f;
  bool _isChangeColorTakeDamage = false;
  UIPlayerData _data;

 private:
  void SetWindowsActive(bool active);
  void SetBadgeActive(bool active);
  engine::Routine FillFrame();
  engine::Routine Flash();

  engine::RoutineHandle fillFrame_;
  engine::RoutineHandle flash_;
};
