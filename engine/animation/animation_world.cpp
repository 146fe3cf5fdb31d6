#include "engine/animation/animation_world.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace engine {

void AnimationWorld::animation(World& world) {
  const Time& time = world.time();
  const float scaled = time.deltaTime();
  const float unscaled = time.unscaledDeltaTime();
  stepping_ = true;
  // Animators that come to life during the walk (in an event handler) start next frame. One
  // woken during the walk is stepped this frame if its place is still ahead, as it would have
  // been had it never slept.
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Slot& slot = slots_[i];
    if (slot.animator == nullptr) continue;
    if (slot.asleep) {
      const float seconds = slot.unscaled ? unscaled : scaled;
      if (seconds > 0.0f) slot.stateTime = Animator::playedOn(slot.stateTime, seconds, slot.speed);
      continue;
    }
    Animator& animator = *slot.animator;  // the slot may move: advance() can add animators
    ++evaluatedSteps_;
    animator.advance(animator.updateMode() == AnimatorUpdateMode::unscaled ? unscaled : scaled);
  }
  stepping_ = false;
  squeeze();
}

void AnimationWorld::teardown(World& world) {
  if (animatorCount() == 0) return;
  // Every animator leaves with its clock; the kept ones arrive in the next world without an
  // enable hook and join its phase at once, after the ones it made itself.
  for (const Slot& slot : slots_) {
    if (slot.animator == nullptr) continue;
    if (slot.asleep) slot.animator->stateTime_ = slot.stateTime;
    slot.animator->phase_ = nullptr;
  }
  slots_.clear();
  holes_ = 0;
  world.rejoinNextWorld([](World& next) {
    for (Animator* animator : next.findAll<Animator>())
      next.system<AnimationWorld>().add(*animator);
  });
}

void AnimationWorld::add(Animator& animator) {
  if (animator.phase_ == this) return;
  animator.phase_ = this;
  animator.slot_ = slots_.size();
  slots_.push_back({&animator});
}

void AnimationWorld::remove(Animator& animator) {
  if (animator.phase_ != this) return;
  Slot& slot = slots_[animator.slot_];
  if (slot.asleep) animator.stateTime_ = slot.stateTime;
  slot = {};
  ++holes_;
  animator.phase_ = nullptr;
  if (!stepping_) squeeze();
}

void AnimationWorld::sleep(Animator& animator, double stateTime, double speed, bool unscaled) {
  Slot& slot = slots_[animator.slot_];
  slot.asleep = true;
  slot.unscaled = unscaled;
  slot.speed = speed;
  slot.stateTime = stateTime;
}

double AnimationWorld::wake(Animator& animator) {
  Slot& slot = slots_[animator.slot_];
  slot.asleep = false;
  return slot.stateTime;
}

const AnimationWorld::Slot& AnimationWorld::slotOf(const Animator& animator) const {
  return slots_[animator.slot_];
}

void AnimationWorld::squeeze() {
  if (holes_ == 0 || holes_ * 4 < slots_.size()) return;
  const auto isHole = [](const Slot& slot) { return slot.animator == nullptr; };
  const auto firstHole = std::find_if(slots_.begin(), slots_.end(), isHole);
  const auto moved = static_cast<std::size_t>(firstHole - slots_.begin());
  slots_.erase(std::remove_if(firstHole, slots_.end(), isHole), slots_.end());
  holes_ = 0;
  for (std::size_t i = moved; i < slots_.size(); ++i) slots_[i].animator->slot_ = i;
}

}  // namespace engine
