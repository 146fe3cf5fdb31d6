#pragma once
// The world's animation phase: advances every live animator once per frame, in the order they
// came to life, by the scaled frame time (frozen while the time scale is 0) or, for interface
// animators, by the unscaled one.
#include <cstddef>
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

  std::size_t animatorCount() const;

 private:
  friend class Animator;
  void add(Animator& animator);
  void remove(Animator& animator);

  std::vector<Animator*> animators_;
  // While stepping, leavers leave a hole (filled in afterwards) so the walk stays valid.
  bool stepping_ = false;
};

}  // namespace engine
