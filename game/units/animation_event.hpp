#pragma once
// Relay between a unit's animation and its components: sets the state machine's parameters and
// turns the clip events "StartAnimation" and "EndAnimation" into events.
#include <string_view>
#include <tuple>

#include "engine/animation/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/event.hpp"
#include "game/units/unit_interfaces.hpp"

namespace BaseUnitComponent {

class AnimationEvent : public engine::Component, public IAnimationEvent {
 public:
  std::size_t parametrCount() const;
  const engine::AnimatorParameter* AnimatorControllerParametr(std::size_t index) const;

  virtual void SetTrigger(std::string_view name);
  virtual void SetBool(std::string_view name, bool value);
  virtual void SetFloatSpeed(std::string_view name, float speed);
  void EndAnimation() override { onEndAnimation.raise(); }
  void StartAnimation() override { onStartAnimation.raise(); }

  engine::Event<> onStartAnimation;
  engine::Event<> onEndAnimation;

  static constexpr auto methods() {
    return std::tuple{engine::method("StartAnimation", &AnimationEvent::StartAnimation),
                      engine::method("EndAnimation", &AnimationEvent::EndAnimation)};
  }

 protected:
  void onCreate() override { _mainAnimator = entity().getComponent<engine::Animator>(); }
  // The state machine may have been added after creation; look again then.
  engine::Animator* animator();

  engine::Ref<engine::Animator> _mainAnimator;
};

}  // namespace BaseUnitComponent
