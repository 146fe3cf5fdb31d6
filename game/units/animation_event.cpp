/*
 * Forwards parameter reads and writes to the unit's state machine. The setters go through
 * animator(), while the const readers repeat its lookup because animator() is not const. A unit
 * without a state machine is allowed: writes do nothing, the count is 0 and a parameter is null.
 */
#include "game/units/animation_event.hpp"

#include "engine/core/entity.hpp"

namespace BaseUnitComponent {

engine::Animator* AnimationEvent::animator() {
  if (_mainAnimator) return _mainAnimator.get();
  // The result is not stored, so the lookup is repeated on each call while the cached reference is
  // empty.
  return entity().getComponent<engine::Animator>();
}

std::size_t AnimationEvent::parametrCount() const {
  const engine::Animator* a =
      _mainAnimator ? _mainAnimator.get() : entity().getComponent<engine::Animator>();
  return a != nullptr ? a->parameterCount() : 0;
}

const engine::AnimatorParameter* AnimationEvent::AnimatorControllerParametr(
    std::size_t index) const {
  const engine::Animator* a =
      _mainAnimator ? _mainAnimator.get() : entity().getComponent<engine::Animator>();
  // The index is checked against the count first: with three parameters 2 is the last valid index
  // and 3 gives null.
  return a != nullptr && index < a->parameterCount() ? &a->parameter(index) : nullptr;
}

void AnimationEvent::SetTrigger(std::string_view name) {
  if (engine::Animator* a = animator()) a->setTrigger(name);
}

void AnimationEvent::SetBool(std::string_view name, bool value) {
  if (engine::Animator* a = animator()) a->setBool(name, value);
}

void AnimationEvent::SetFloatSpeed(std::string_view name, float speed) {
  if (engine::Animator* a = animator()) a->setFloat(name, speed);
}

}  // namespace BaseUnitComponent
