/*
 * Holds an animator's parameters, its current state and that state's clock, and decides when it
 * joins, leaves or wakes in the AnimationWorld phase. Binding a controller copies its parameters
 * and rewinds to the entry state. While the animator sleeps, its slot in the phase holds the true
 * clock, so changes that could affect playback call wake() to fetch it, and reads go through
 * stateTime().
 */
#include "engine/animation/animator.hpp"

#include <algorithm>

#include "engine/animation/animation_world.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/error_policy.hpp"
#include "engine/core/world.hpp"

namespace engine {

// The pointer leads into `parameters_`, so it must not be kept past a bind or an addParameter,
// either of which can replace or move the elements. A missing name is reported once per animator,
// even if asked for again as another kind.
AnimatorParameter* Animator::find(std::string_view name, AnimatorParameterType type) {
  bindController();
  for (AnimatorParameter& p : parameters_) {
    if (p.name == name && p.type == type) return &p;
  }
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    reportBadData(describe(), "the animator has no parameter '{}' of that kind; ignored", name);
  }
  return nullptr;
}

const AnimatorParameter* Animator::find(std::string_view name) const {
  for (const AnimatorParameter& p : parameterList()) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Before the controller is bound (an animator that was never created), its starting values are
// the answer.
const std::vector<AnimatorParameter>& Animator::parameterList() const {
  if (controller_ != nullptr && boundController_ != controller_) return controller_->parameters;
  return parameters_;
}

void Animator::addParameter(AnimatorParameter parameter) {
  // Binding replaces the whole list, so it has to come before the push, or a later bind would drop
  // the new parameter.
  bindController();
  parameters_.push_back(std::move(parameter));
  wake();
}

// Setting a parameter to the value it has changes nothing, so it leaves a sleeper asleep: game
// code sets its bools every frame.
void Animator::setValue(AnimatorParameter* parameter, float value) {
  if (parameter == nullptr || parameter->value == value) return;
  parameter->value = value;
  wake();
}

void Animator::setTrigger(std::string_view name) {
  setValue(find(name, AnimatorParameterType::trigger), 1.0f);
}
void Animator::resetTrigger(std::string_view name) {
  setValue(find(name, AnimatorParameterType::trigger), 0.0f);
}
void Animator::setBool(std::string_view name, bool value) {
  setValue(find(name, AnimatorParameterType::boolean), value ? 1.0f : 0.0f);
}
void Animator::setFloat(std::string_view name, float value) {
  setValue(find(name, AnimatorParameterType::floating), value);
}
void Animator::setInteger(std::string_view name, int value) {
  setValue(find(name, AnimatorParameterType::integer), static_cast<float>(value));
}

void Animator::setApplyRootMotion(bool on) {
  if (applyRootMotion_ == on) return;
  applyRootMotion_ = on;
  wake();
}

void Animator::setUpdateMode(AnimatorUpdateMode mode) {
  if (updateMode_ == mode) return;
  updateMode_ = mode;
  // A sleeping slot carries its own copy of the scaled or unscaled choice, so the animator must
  // wake for a new mode to count.
  wake();
}

void Animator::wake() {
  if (phase_ != nullptr && phase_->slotOf(*this).asleep) stateTime_ = phase_->wake(*this);
}

double Animator::stateTime() const {
  if (phase_ != nullptr && phase_->slotOf(*this).asleep) return phase_->slotOf(*this).stateTime;
  return stateTime_;
}

bool Animator::getBool(std::string_view name) const {
  const auto* p = find(name);
  return p != nullptr && p->value != 0.0f;
}
float Animator::getFloat(std::string_view name) const {
  const auto* p = find(name);
  return p != nullptr ? p->value : 0.0f;
}
int Animator::getInteger(std::string_view name) const {
  const auto* p = find(name);
  return p != nullptr ? static_cast<int>(p->value) : 0;
}

void Animator::setController(const AnimatorController* controller) {
  controller_ = controller;
  bindController();
}

void Animator::bindController() {
  if (controller_ == boundController_) return;
  boundController_ = controller_;
  if (controller_ != nullptr) {
    // A copy, so values set on this animator leave the controller's starting values as they are.
    parameters_ = controller_->parameters;
    if (!controller_->playable()) {
      reportBadData(describe(), "controller '{}' has no states or was never linked; nothing plays",
                    controller_->id());
    }
  }
  rewind();
}

void Animator::rewind() {
  // Comes first because wake() writes the slot's clock into `stateTime_`; any later and it could
  // undo the reset to 0 below.
  wake();
  ++generation_;
  for (AnimatorParameter& p : parameters_) {
    if (p.type == AnimatorParameterType::trigger) p.value = 0.0f;
  }
  const bool playable = boundController_ != nullptr && boundController_->playable();
  state_ = playable ? boundController_->entryIndex() : -1;
  stateTime_ = 0.0;
  entered_ = true;
  targetsResolved_ = false;
}

void Animator::onEnable() {
  bindController();
  world().system<AnimationWorld>().add(*this);
}

void Animator::onDisable() {
  // Leaving hands a sleeper its clock back, so a component that is only switched off keeps both
  // its state and its time.
  if (phase_ != nullptr) phase_->remove(*this);
  // Still enabled means the entity went inactive rather than this component being switched off.
  if (enabled()) rewind();
}

const AnimatorState* Animator::currentState() const {
  if (controller_ == nullptr || !controller_->playable()) return nullptr;
  // With a new controller not yet bound, `state_` is still an index into the old one's states, so
  // the new one's entry state is the answer.
  const int index = boundController_ == controller_ ? state_ : controller_->entryIndex();
  return &controller_->states[static_cast<std::size_t>(index)];
}

bool Animator::isPlaying(std::string_view stateName) const {
  const AnimatorState* state = currentState();
  return state != nullptr && state->name == stateName;
}

float Animator::normalizedTime() const {
  const AnimatorState* state = currentState();
  if (state == nullptr) return 0.0f;
  if (state->clip.length <= 0.0f) return entered_ ? 0.0f : 1.0f;
  // Not wrapped: 5 s into a looping 2 s clip gives 2.5.
  return static_cast<float>(stateTime() / state->clip.length);
}

}  // namespace engine
