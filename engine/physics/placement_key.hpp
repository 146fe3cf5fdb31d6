#pragma once
// What a cached world placement was computed from: the transform and its parents, each with its
// change count. While the chain and the counts are the same, the world position, rotation and
// scale are too, so a collider at rest costs a few compares instead of a walk of matrices.
#include <array>
#include <cstdint>

#include "engine/core/transform.hpp"

namespace engine {

class PlacementKey {
 public:
  // Parents beyond this depth are not tracked: such a placement never counts as unchanged.
  static constexpr int kDepth = 4;

  // A change of parent goes through the child's setParent, which bumps the child's own count (the
  // world sets parents directly only on entities it is still making, before their colliders
  // join), so the recorded chain holds while every count along it does. Read from the transform
  // up and stopped at the first change, an ancestor is only read while it still is one.
  bool matches(const Transform& transform) const {
    if (!tracked_ || chain_[0] != &transform) return false;
    for (int i = 0; i < depth_; ++i) {
      const auto at = static_cast<std::size_t>(i);
      if (chain_[at]->changeCount() != changes_[at]) return false;
    }
    return true;
  }

  void record(const Transform& transform) {
    const Transform* at = &transform;
    depth_ = 0;
    while (at != nullptr && depth_ < kDepth) {
      chain_[static_cast<std::size_t>(depth_)] = at;
      changes_[static_cast<std::size_t>(depth_)] = at->changeCount();
      ++depth_;
      at = at->parent();
    }
    tracked_ = at == nullptr;
  }

 private:
  std::array<const Transform*, kDepth> chain_{};
  std::array<std::uint32_t, kDepth> changes_{};
  int depth_ = 0;
  bool tracked_ = false;
};

}  // namespace engine
