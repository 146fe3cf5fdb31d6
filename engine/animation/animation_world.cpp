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
  // Animators that come to life during the walk (in an event handler) start next frame.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i];
    if (animator == nullptr) continue;
    animator->advance(animator->updateMode() == AnimatorUpdateMode::unscaled ? unscaled : scaled);
  }
  stepping_ = false;
  std::erase(animators_, nullptr);
}

void AnimationWorld::teardown(World& world) {
  if (animatorCount() == 0) return;
  // Live animators on kept entities arrive without an enable hook; they join the next world's
  // phase at once, after the ones it made itself.
  world.rejoinNextWorld([](World& next) {
    for (Animator* animator : next.findAll<Animator>())
      next.system<AnimationWorld>().add(*animator);
  });
}

std::size_t AnimationWorld::animatorCount() const {
  return animators_.size() -
         static_cast<std::size_t>(std::count(animators_.begin(), animators_.end(), nullptr));
}

void AnimationWorld::add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
    animators_.push_back(&animator);
  }
}

void AnimationWorld::remove(Animator& animator) {
  auto found = std::find(animators_.begin(), animators_.end(), &animator);
  if (found == animators_.end()) return;
  if (stepping_) {
    *found = nullptr;
  } else {
    animators_.erase(found);
  }
}

}  // namespace engine
