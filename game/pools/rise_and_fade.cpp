/*
 * Moves a label's unit up to a fixed target and lowers its group's alpha to zero, one step per
 * frame after a shared short delay. Step sizes come from a curve, a speed and the frame's delta
 * time. Either routine finishes by changing the unit's state to die, which starts the return to
 * the pool.
 */
#include "game/pools/rise_and_fade.hpp"

#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"

namespace floating_label {

namespace {
// Compared with a squared distance, so the real tolerance is 1e-5 units.
constexpr float kArrived = 1e-10f;
constexpr float kStartDelay = 0.1f;

}  // namespace

// The curve, the units and the tween handle are held by reference across suspensions, so they must
// outlive the routine; the punch is copied.
engine::Routine Rise(DynamicGUIComponent::Move& move, BaseUnitComponent::Main& main,
                     float increaseEndPosY, const AuthoredCurve& curve, Punch punch,
                     engine::TweenHandle& punchTween) {
  co_await engine::WaitSeconds{kStartDelay};
  auto& tweens = move.world().system<engine::TweenManager>();
  if (punch.scale != 0.0f || punch.duration != 0.0f) {
    engine::Transform& t = move.transform();
    // Relative to the current scale: a local scale of 2 with punch.scale 0.5 punches by 1.
    punchTween = tweens.punchScale(t, t.localScale() * punch.scale, punch.duration, 1, 1.0f);
  }
  engine::Transform& unit = main.transform();
  // Fixed once, after the delay; recomputing it inside the loop would move the target up with the
  // unit.
  const glm::vec3 target = unit.position() + glm::vec3(0.0f, increaseEndPosY, 0.0f);
  while (true) {
    if (engine::math::sqrDistance(unit.position(), target) < kArrived) {
      co_await engine::EndOfFrame{};
      // Killed before the die state, or the tween could go on scaling a label that is already
      // parked.
      tweens.kill(punchTween);
      main.ChangeState(TypeState::die);
      co_return;
    }
    const engine::Time& time = move.time();
    // With a curve value of 1, speed 2 and a delta of 0.02 s, the unit moves 0.04 this frame.
    const float step =
        curve.evaluate(static_cast<float>(time.time())) * move.speedForward() * time.deltaTime();
    unit.setPosition(engine::math::moveTowards(unit.position(), target, step));
    main.ChangeState(TypeState::move);
    co_await engine::NextFrame{};
  }
}

engine::Routine Fade(engine::Component& owner, engine::CanvasGroup& group,
                     BaseUnitComponent::Main& main, float speedInvizible,
                     const AuthoredCurve& curve, bool endOfFrameBeforeDie) {
  // A reused group may still be at 0 from its last fade, which would end the loop at once.
  // Resetting before the wait also keeps the label opaque during the delay.
  group.setAlpha(1.0f);
  co_await engine::WaitSeconds{kStartDelay};
  while (group.alpha() > 0.0f) {
    const engine::Time& time = owner.time();
    const float step =
        curve.evaluate(static_cast<float>(time.time())) * speedInvizible * time.deltaTime();
    group.setAlpha(engine::math::moveTowards(group.alpha(), 0.0f, step));
    // Once alpha reaches 0 there is no further frame of waiting.
    if (group.alpha() > 0.0f) co_await engine::NextFrame{};
  }
  if (endOfFrameBeforeDie) co_await engine::EndOfFrame{};
  main.ChangeState(TypeState::die);
}

}  // namespace floating_label
