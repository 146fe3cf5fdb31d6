/*
 * Declares the prompt with two ways in, Open called directly or the level event, and one way out:
 * the three button handlers each pass a fixed rate to the private Answer. Widgets and the opening
 * level come from content, while the time manager is injected.
 */
#pragma once
// The rating prompt: opens once the level number reaches an authored value, reports the answer
// and lets the game run again.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/di/container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

class TimeManager;

class UIGrade : public engine::Component {
 public:
  // Only these three values are reported; closing the prompt sends 0 rather than nothing.
  static constexpr int kExcellentRate = 5;
  static constexpr int kNotVeryRate = 1;
  static constexpr int kExitRate = 0;  // closed without a rating
  // Used for shade and window alike. The window starts 0.2 s in, while the 0.3 s shade fade is
  // still running, so both are done after about 0.5 s.
  static constexpr float kFadeDuration = 0.3f;
  static constexpr float kWindowLead = 0.2f;

  void Open();
  void OnChangeLevel(int value);

  void ExcellentBtn() { Answer(kExcellentRate); }
  void NotVeryBtn() { Answer(kNotVeryRate); }
  void ExetBtn() { Answer(kExitRate); }

  static constexpr auto fields() {
    using C = UIGrade;
    return std::tuple{engine::injected("_timeManager", &C::_timeManager),
                      engine::field("_background", &C::_background),
                      engine::field("_backgroundParent", &C::_backgroundParent),
                      engine::field("_exitBtn", &C::_exitBtn),
                      engine::field("_excellentBtn", &C::_excellentBtn),
                      engine::field("_notVerryBtn", &C::_notVerryBtn),
                      engine::field("_levelNumberForOpen", &C::_levelNumberForOpen)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onDestroy() override;

  TimeManager* _timeManager = nullptr;
  engine::Ref<engine::Image> _background;
  // The window that scales in; it is switched on and off apart from the first child.
  engine::Ref<engine::Transform> _backgroundParent;
  engine::Ref<engine::Button> _exitBtn;
  engine::Ref<engine::Button> _excellentBtn;
  engine::Ref<engine::Button> _notVerryBtn;
  // Compared for equality with the level the event carries.
  int _levelNumberForOpen = 0;

 private:
  engine::Routine Opening();
  void Answer(int rate);
  void ShowPrompt(bool shown);

  // Lets a repeated Open stop the routine it replaces.
  engine::RoutineHandle opening_;
};
