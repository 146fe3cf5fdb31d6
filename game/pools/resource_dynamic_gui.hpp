/*
 * Splits the icon into three cooperating components: a main unit that owns the identity and the
 * return to the pool, a mover that runs the rise, and a GUI part that shows the content and runs
 * the fade. The mover and the GUI part both reach the shared config through their reference to the
 * main unit, so neither starts its routine when that reference or the config is null.
 */
#pragma once
// The flying "+N" resource icon: rises over what was hit while it fades, then goes back to its
// pool.
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/pools/dynamic_gui_component.hpp"
#include "game/pools/dynamic_gui_config_so.hpp"

// Adds the rise height and the fade settings to the base label config, which supplies the movement
// curve.
class ResourceDynamicGUIConfigSO : public DynamicGUIConfigSO {
 public:
  // Added to the unit's y when the rise begins: from y 2, a value of 1.5 gives a target of 3.5.
  float increaseEndPosY = 0.0f;
  float speedInvizible = 0.0f;  // alpha per second, before the curve
  // Multiplies speedInvizible on each frame of the fade; where it evaluates to 0 the alpha stands
  // still.
  AuthoredCurve animationCurveInvizible;

  static constexpr auto fields() {
    using C = ResourceDynamicGUIConfigSO;
    // The base fields are joined in explicitly; without them the inherited settings would be
    // missing from this list.
    return std::tuple_cat(
        DynamicGUIConfigSO::fields(),
        std::tuple{engine::field("increaseEndPosY", &C::increaseEndPosY),
                   engine::field("speedInvizible", &C::speedInvizible),
                   engine::field("animationCurveInvizible", &C::animationCurveInvizible)});
  }
};

class ResourceDynamicGUIMain : public DynamicGUIComponent::Main {
 public:
  const ResourceDynamicGUIConfigSO* reourceDynamicGUIConfigSO() const {
    return reourceDynamicGUIConfigSO_;
  }
  // Called by the pool before the icon is shown.
  void UpdateInfo(const engine::Sprite* sprite, std::int16_t amountResource);
  // Gives the icon back to the pool instead of destroying it.
  void Die() override;

  static constexpr auto fields() {
    return std::tuple_cat(
        DynamicGUIComponent::Main::fields(),
        std::tuple{engine::field("reourceDynamicGUIConfigSO",
                                 &ResourceDynamicGUIMain::reourceDynamicGUIConfigSO_)});
  }

 protected:
  void onCreate() override;

 private:
  // Filled through fields() and handed to the base in onCreate. It is a plain pointer, so the
  // config must outlive the icon.
  const ResourceDynamicGUIConfigSO* reourceDynamicGUIConfigSO_ = nullptr;
};

class ResourceDynamicGUIMove : public DynamicGUIComponent::Move {
 public:
  static constexpr auto fields() {
    return std::tuple_cat(DynamicGUIComponent::Move::fields(),
                          std::tuple{engine::field("_resourceDynGUIComp",
                                                   &ResourceDynamicGUIMove::_resourceDynGUIComp)});
  }

 protected:
  void onEnable() override;
  engine::Routine Rise();

  // The unit that rises, which is also where the config is read.
  engine::Ref<ResourceDynamicGUIMain> _resourceDynGUIComp;
  engine::TweenHandle _punchScaleTween;  // icons never punch; killed at the end all the same

 private:
  // Kept so that the next onEnable can stop the previous run.
  engine::RoutineHandle rise_;
};

class ResourceDynamicGUI : public DynamicGUIComponent::ObjectGUI {
 public:
  void UpdateGUI(const engine::Sprite* sprite, std::string text);
  // Reads 0 when there is no canvas group.
  float alpha() const { return _canvasGroup ? _canvasGroup->alpha() : 0.0f; }

  static constexpr auto fields() {
    using C = ResourceDynamicGUI;
    return std::tuple_cat(
        DynamicGUIComponent::ObjectGUI::fields(),
        std::tuple{engine::field("_resourceDynGUIComp", &C::_resourceDynGUIComp),
                   engine::field("_image", &C::_image), engine::field("_textMesh", &C::_textMesh)});
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  engine::Routine Fade();

  engine::Ref<ResourceDynamicGUIMain> _resourceDynGUIComp;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Text> _textMesh;
  // Not listed in fields(); onCreate looks it up on this component's own entity, and without it no
  // fade starts.
  engine::Ref<engine::CanvasGroup> _canvasGroup;

 private:
  engine::RoutineHandle fade_;
};
