#pragma once
// The two routines every floating label runs from its activation: the rise of its unit and the
// fade of its group. Whichever ends first sends the piece back; the other stops with it.
#include "engine/core/routine.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/canvas_group.hpp"
#include "game/pools/authored_curve.hpp"
#include "game/pools/dynamic_gui_component.hpp"

namespace floating_label {

struct Punch {
  float scale = 0.0f;     // fraction of the current scale
  float duration = 0.0f;  // seconds
};

// `move` is the component the routine runs on; `main` is the unit that rises.
engine::Routine Rise(DynamicGUIComponent::Move& move, BaseUnitComponent::Main& main,
                     float increaseEndPosY, const AuthoredCurve& curve, Punch punch,
                     engine::TweenHandle& punchTween);

// `endOfFrameBeforeDie`: texts let the frame finish before they go back, icons go at once.
engine::Routine Fade(engine::Component& owner, engine::CanvasGroup& group,
                     BaseUnitComponent::Main& main, float speedInvizible,
                     const AuthoredCurve& curve, bool endOfFrameBeforeDie);

}  // namespace floating_label
