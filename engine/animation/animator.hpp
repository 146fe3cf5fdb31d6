#pragma once
// Plays an animation state machine on its entity. Game code sets parameters by name; each frame
// the animation phase advances the controller's states and transitions, sends clip events to the
// entity's components, moves the entity itself by root motion (only while that is switched on)
// and poses its named children. A parameter name the animator lacks is ignored with one warning.
//
// Disabling the component freezes it where it is; enabling it again resumes. Deactivating the
// entity rewinds it to the entry state and clears its triggers, so the next activation plays from
// the start (triggers set while inactive, or by a sibling's enable hook, still count).
//
// A state with nothing to evaluate costs the frame nothing: the animator sleeps until one of its
// parameters or switches changes, and plays on from exactly where stepping would have brought it.
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/animation/animator_controller.hpp"
#include "engine/animation/animator_parameter.hpp"
#include "engine/animation/named_enum_codec.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class AnimationWorld;

enum class AnimatorUpdateMode : int {
  normal = 0,    // game time: frozen while the time scale is 0
  unscaled = 1,  // the unscaled clock, for interface animators that play over a paused game
};

inline constexpr EnumName<AnimatorUpdateMode> kAnimatorUpdateModeNames[] = {
    {"normal", AnimatorUpdateMode::normal},
    {"unscaled", AnimatorUpdateMode::unscaled},
};

template <>
struct Codec<AnimatorUpdateMode> : NamedEnumCodec<AnimatorUpdateMode, kAnimatorUpdateModeNames> {};

class Animator : public Component {
 public:
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  void setBool(std::string_view name, bool value);
  void setFloat(std::string_view name, float value);
  void setInteger(std::string_view name, int value);

  bool getBool(std::string_view name) const;
  float getFloat(std::string_view name) const;
  int getInteger(std::string_view name) const;
  bool triggerSet(std::string_view name) const { return getBool(name); }

  // With a controller, its parameters in its order; without one, the authored list.
  std::size_t parameterCount() const { return parameterList().size(); }
  const AnimatorParameter& parameter(std::size_t index) const { return parameterList().at(index); }
  void addParameter(AnimatorParameter parameter);

  const AnimatorController* controller() const { return controller_; }
  // The controller's parameters replace the animator's, at their starting values, and playback
  // starts over from its entry state.
  void setController(const AnimatorController* controller);

  bool applyRootMotion() const { return applyRootMotion_; }
  void setApplyRootMotion(bool on);
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void setUpdateMode(AnimatorUpdateMode mode);

  // The state playing; null without a playable controller.
  const AnimatorState* currentState() const;
  bool isPlaying(std::string_view stateName) const;
  // Seconds of the clip the current state has played (its speed applied), loops included.
  double stateTime() const;
  // Plays of the clip so far: 0.5 halfway through the first, 2 after two loops.
  float normalizedTime() const;

  static constexpr auto fields() {
    return std::tuple{field("parameters", &Animator::parameters_),
                      field("controller", &Animator::controller_),
                      field("applyRootMotion", &Animator::applyRootMotion_),
                      field("updateMode", &Animator::updateMode_)};
  }

 protected:
  void onCreate() override { bindController(); }
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AnimationWorld;

  // A few transitions within one frame are normal (a state left at its exit time for one whose
  // condition already holds); a cycle of transitions that all hold is cut off here.
  static constexpr int kMaxTransitionsPerStep = 8;

  AnimatorParameter* find(std::string_view name, AnimatorParameterType type);
  const AnimatorParameter* find(std::string_view name) const;
  void setValue(AnimatorParameter* parameter, float value);
  const std::vector<AnimatorParameter>& parameterList() const;
  void bindController();
  void rewind();

  // Playback (animator_playback.cpp).
  void advance(float seconds);
  // The state's clock after `seconds` more of play: the only thing an idle step changes.
  static double playedOn(double stateTime, double seconds, double speed) {
    return stateTime + seconds * speed;
  }
  // Stepping on would only move the state's clock, until a parameter or switch changes: no
  // transition's conditions hold, no clip event is still ahead, no pose to sample and no root
  // motion to apply.
  bool idle() const;
  // Back from sleep, with the clock the phase kept; called on every change that could matter.
  void wake();
  const AnimatorTransition* dueTransition() const;
  double nextExitPoint() const;
  bool mayLeave(const AnimatorTransition& transition) const;
  // Calls `visit` on each transition that may leave the current state ("any state" ones first,
  // then the state's own, in the controller's order) until it returns true; says whether it did.
  template <class Visit>
  bool anyLeaving(Visit&& visit) const {
    const auto& all = boundController_->transitions;
    for (const auto* list :
         {&boundController_->anyStateTransitions(), &boundController_->transitionsFrom(state_)}) {
      for (const std::size_t i : *list) {
        const AnimatorTransition& t = all[i];
        if (mayLeave(t) && visit(t)) return true;
      }
    }
    return false;
  }
  bool conditionsHold(const AnimatorTransition& transition) const;
  double exitPoint(const AnimatorTransition& transition) const;
  double stateSpeed(const AnimatorState& state) const;
  void take(const AnimatorTransition& transition);
  bool playTo(const AnimatorState& state, double target, std::uint32_t generation);
  void moveRoot(const AnimatorState& state, double from, double to);
  void sendEvent(const std::string& method);
  void resolveChannelTargets();
  void applyPose();

  // Authored.
  std::vector<AnimatorParameter> parameters_;
  const AnimatorController* controller_ = nullptr;
  bool applyRootMotion_ = false;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::normal;

  // The controller whose parameters parameters_ holds; playback below is in its terms.
  const AnimatorController* boundController_ = nullptr;
  int state_ = -1;          // index into the bound controller's states; -1 plays nothing
  double stateTime_ = 0.0;  // seconds of clip played in the current state
  bool entered_ = true;     // the current state has not played yet: events at 0 are still due
  bool targetsResolved_ = false;
  // Bumped whenever playback is rewound or rebound, so a step can tell that an event handler
  // pulled the ground from under it.
  std::uint32_t generation_ = 0;
  // One per pose channel of the controller (AnimatorState::firstChannel); null when not found.
  std::vector<Ref<Transform>> channelTargets_;
  // The phase stepping it while live, and its place there.
  AnimationWorld* phase_ = nullptr;
  std::size_t slot_ = 0;

  std::vector<std::string> warned_;  // parameter names already reported
  std::vector<std::string> unreceivedEvents_;
  bool warnedMissingChannel_ = false;
};

}  // namespace engine
