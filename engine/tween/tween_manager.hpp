#pragma once
// Owns every tween of its world and moves them in the frame's tween phase: game-time tweens by
// the scaled frame time (frozen at time scale 0), unscaled ones by the real frame time.
//
// A tween is bound to a target object and animates one value of it through a getter and a setter.
// It reads its start value when it first plays (after its delay), and it stops silently once its
// target is destroyed. Tweens made during the tween phase (in a completion callback) first move
// in the next frame.
//
//   auto& tweens = world().system<engine::TweenManager>();
//   tweens.tweenColor(image, &Image::color, &Image::setColor, glm::vec4(1.0f), 0.3f).unscaled();
//
// Nothing here allocates once the pool is warm: tweens live in a pre-reserved pool, their
// getters, setters and callbacks are stored inline.
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/world_system.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_record.hpp"

namespace engine {

class Transform;
class World;

class TweenManager : public WorldSystem {
 public:
  // Enough for every tween the game's busiest screen runs at once; more grow the pool.
  static constexpr std::size_t kReservedTweens = 1024;

  explicit TweenManager(World& world);

  // --- any value of any object ---------------------------------------------------------------

  // From the value `get` reads at first play to `end`. Get: T(Target&), Set: void(Target&, T);
  // member function pointers work.
  template <TweenValue T, class Target, class Get, class Set>
  Tween tweenTo(Target& target, Get get, Set set, T end, float duration) {
    return add(target, TweenChannel::bind<T, Target>(get, set), TweenValueTraits<T>::pack(end),
               duration);
  }
  template <class Target, class Get, class Set>
  Tween tweenFloat(Target& target, Get get, Set set, float end, float duration) {
    return tweenTo<float>(target, get, set, end, duration);
  }
  template <class Target, class Get, class Set>
  Tween tweenColor(Target& target, Get get, Set set, glm::vec4 end, float duration) {
    return tweenTo<glm::vec4>(target, get, set, end, duration);
  }
  // A plain number from `from` to `to`, handed to onValue(owner, value) each step; it lives as
  // long as the owner does.
  template <class Owner, class OnValue>
  Tween value(Owner& owner, float from, float to, float duration, OnValue onValue) {
    Tween made = add(owner, TweenChannel::writeOnly<float, Owner>(onValue),
                     TweenValueTraits<float>::pack(to), duration);
    giveStart(made.handle(), TweenValueTraits<float>::pack(from));
    return made;
  }

  // --- transforms ----------------------------------------------------------------------------

  Tween moveTo(Transform& target, glm::vec3 worldPosition, float duration);
  Tween moveLocalTo(Transform& target, glm::vec3 localPosition, float duration);
  // Turns the shorter way to the local rotation given as Euler degrees.
  Tween rotateLocalTo(Transform& target, glm::vec3 localEulerDegrees, float duration);
  Tween scaleTo(Transform& target, glm::vec3 localScale, float duration);

  // Punches swing around the start value and end exactly on it (see Oscillation).
  Tween punchScale(Transform& target, glm::vec3 strength, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
  Tween punchPosition(Transform& target, glm::vec3 strength, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
  // Strength in local Euler degrees.
  Tween punchRotation(Transform& target, glm::vec3 strengthDegrees, float duration,
                      int vibrato = 10, float elasticity = 1.0f);
  // Shakes the local rotation by up to `strengthDegrees` per axis and ends on the start rotation.
  // Each shake has its own random seed, drawn from the manager's (see setShakeSeed).
  Tween shakeRotation(Transform& target, float duration, glm::vec3 strengthDegrees,
                      int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
  Tween shakeRotation(Transform& target, float duration, float strengthDegrees, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true) {
    return shakeRotation(target, duration, glm::vec3(strengthDegrees), vibrato, randomness,
                         fadeOut);
  }

  // --- controls (a dead or default handle is ignored) -----------------------------------------

  // Stops the tween where the target is; no completion callback.
  void kill(TweenHandle handle);
  // Puts the target back to the tween's start value at once and stops it; no completion
  // callback. A kept tween waits for restart(); any other is released.
  void rewind(TweenHandle handle);
  // Plays again, delay included, from the start value read when it first played.
  void restart(TweenHandle handle);

  // The same for every tween made on `target` (the very object passed when it was made).
  // Rewinding goes newest first, so a target tweened twice ends at the older start value.
  void killAll(const Object& target);
  void rewindAll(const Object& target);

  bool alive(TweenHandle handle) const { return find(handle) != nullptr; }
  bool playing(TweenHandle handle) const;    // waiting out its delay or moving
  bool completed(TweenHandle handle) const;  // kept after completion
  std::size_t liveCount() const { return live_; }
  // Whether a shake made on `target` is waiting out its delay or moving (tools ask whether the
  // camera shakes).
  bool shaking(const Object& target) const;

  // Seeds of shakes made from now on derive from this one.
  void setShakeSeed(std::uint32_t seed) {
    shakeSeed_ = seed;
    shakesMade_ = 0;
  }

  void tweens(World& world) override;

 private:
  friend class Tween;

  struct Entry {
    std::uint32_t index;
    std::uint32_t generation;
  };

  Tween add(Object& target, const TweenChannel& channel, glm::vec4 end, float duration);
  Tween addOscillation(Object& target, const TweenChannel& channel, const Oscillation& shape,
                       float duration);
  void giveStart(TweenHandle handle, glm::vec4 start);
  std::uint32_t allocate();
  void release(std::uint32_t index);
  TweenRecord* find(TweenHandle handle);
  const TweenRecord* find(TweenHandle handle) const;

  void advance(std::uint32_t index, float seconds);
  void finish(std::uint32_t index);
  void rewindRecord(std::uint32_t index);
  static glm::vec4 valueAt(const TweenRecord& record, float eased);
  void compact();

  std::vector<TweenRecord> records_;
  std::vector<std::uint32_t> free_;
  std::vector<Entry> order_;  // creation order; entries of released tweens go at the next step
  std::size_t live_ = 0;
  std::uint32_t shakeSeed_ = 0x5eed5eedu;
  std::uint32_t shakesMade_ = 0;
  bool released_ = false;
};

}  // namespace engine
