#pragma once
// The floating number over the hero (damage, healing, experience): rises and fades like the
// resource icon, with a punch of scale at the start.
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "game/core/enums.hpp"
#include "game/pools/dynamic_gui_component.hpp"
#include "game/pools/dynamic_gui_config_so.hpp"

class TextDynamicGUIConfigSO : public DynamicGUIConfigSO {
 public:
  TypeText typeofText = TypeText::takeDamage;
  float increaseEndPosY = 0.0f;
  float punchScale = 0.0f;
  float durationPunchScale = 0.0f;
  float speedInvizible = 0.0f;
  AuthoredCurve animationCurveInvizible;

  static constexpr auto fields() {
    using C = TextDynamicGUIConfigSO;
    return std::tuple_cat(
        DynamicGUIConfigSO::fields(),
        std::tuple{engine::field("typeofText", &C::typeofText),
                   engine::field("increaseEndPosY", &C::increaseEndPosY),
                   engine::field("punchScale", &C::punchScale),
                   engine::field("durationPunchScale", &C::durationPunchScale),
                   engine::field("speedInvizible", &C::speedInvizible),
                   engine::field("animationCurveInvizible", &C::animationCurveInvizible)});
  }
};

// What a text of `kind` shows for `amount`; false for a kind that leaves the text as it is.
bool FormatDynamicText(TypeText kind, std::int16_t amount, std::string& out);
// The amount a caller hands over: floats are truncated and saturate at the label's range, and a
// float that is not finite is 0.
std::int16_t ToTextAmount(float amount);

class TextDynamicGUI;

class TextDynamicMain : public DynamicGUIComponent::Main {
 public:
  const TextDynamicGUIConfigSO* textDynamicGUIConfigSO() const { return textDynamicGUIConfigSO_; }
  TypeText typeofText() const { return typeofText_; }
  // Called by the pool before the text is shown.
  void UpdateInfo(std::int16_t amount);
  void Die() override;

  static constexpr auto fields() {
    return std::tuple_cat(DynamicGUIComponent::Main::fields(),
                          std::tuple{engine::field("textDynamicGUIConfigSO",
                                                   &TextDynamicMain::textDynamicGUIConfigSO_)});
  }

 protected:
  void onCreate() override;

 private:
  const TextDynamicGUIConfigSO* textDynamicGUIConfigSO_ = nullptr;
  TypeText typeofText_ = TypeText::Nothing;
  engine::Ref<TextDynamicGUI> _textDynamicGUI;
};

class TextDynamicMove : public DynamicGUIComponent::Move {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(DynamicGUIComponent::Move::fields(),
                          std::tuple{engine::field("_textDynamicComponent",
                                                   &TextDynamicMove::_textDynamicComponent)});
  }

 protected:
  void onEnable() override;

  engine::Ref<TextDynamicMain> _textDynamicComponent;
  engine::TweenHandle _punchScaleTween;

 private:
  engine::RoutineHandle rise_;
};

class TextDynamicGUI : public DynamicGUIComponent::ObjectGUI {
 public:
  void UpdateGUI(TypeText typeofText, std::string text);
  const engine::Text* textMesh() const { return _textMesh.get(); }

  static constexpr auto fields() {
    using C = TextDynamicGUI;
    return std::tuple_cat(
        DynamicGUIComponent::ObjectGUI::fields(),
        std::tuple{engine::field("_textDynamicComponent", &C::_textDynamicComponent),
                   engine::field("_textMesh", &C::_textMesh)});
  }

 protected:
  void onCreate() override;
  void onEnable() override;

  engine::Ref<TextDynamicMain> _textDynamicComponent;
  engine::Ref<engine::Text> _textMesh;
  engine::Ref<engine::CanvasGroup> _canvasGroup;

 private:
  engine::RoutineHandle fade_;
};

class TextDynamicAnimationEvent : public DynamicGUIComponent::AnimationEvent {};
