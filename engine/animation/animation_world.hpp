#pragma once
// The world's animation phase: advances every live animator once per frame, in the order they
// came to life, by the scaled frame time (frozen while the time scale is 0) or, for interface
// animators, by the unscaled one.
//
// An animator whose state has nothing to evaluate (see Animator::idle) sleeps: the phase only
// moves its state's clock, here, without reading the animator, until something wakes it. That
// keeps thousands of standing trees off the frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/world_system.hpp"

namespace engine {

class Animator;
class World;

class AnimationWorld : public WorldSystem {
 public:
  explicit AnimationWorld(World&) {}

  void animation(World& world) override;
  // Animators on entities kept across the load go on playing in the next world.
  void teardown(World& world) override;

  std::size_t animatorCount() const { return slots_.size() - holes_; }
  // Steps handed to animators so far; a sleeping animator's frames are not among them.
  std::uint64_t evaluatedSteps() const { return evaluatedSteps_; }

 private:
  friend class Animator;

  // An animator's place in the walk; the animator knows its index (Animator::slot_).
  struct Slot {
    Animator* animator = nullptr;  // null once it left: a hole, squeezed out between walks
    bool asleep = false;
    // While asleep: what the phase needs to move the clock as a step would.
    bool unscaled = false;
    double speed = 0.0;
    double stateTime = 0.0;  // seconds of clip played in the current state
  };

  void add(Animator& animator);
  // Hands a sleeping animator its clock back first.
  void remove(Animator& animator);
  void sleep(Animator& animator, double stateTime, double speed, bool unscaled);
  // Its clock as it would be had it stepped every frame.
  double wake(Animator& animator);
  const Slot& slotOf(const Animator& animator) const;
  // Squeezing moves animators to lower indices, which they are told; so it waits until the holes
  // are many.
  void squeeze();

  std::vector<Slot> slots_;
  std::size_t holes_ = 0;
  std::uint64_t evaluatedSteps_ = 0;
  // While stepping, leavers leave a hole and squeezing waits, so the walk stays valid.
  bool stepping_ = false;
};

}  // namespace engine
