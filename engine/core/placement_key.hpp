#pragma once
// What a cached world placement was computed from: the change counts of the transform and its
// parents. While the counts are the same, the world position, rotation and scale are too, so a
// thing at rest costs a few compares instead of a walk of matrices.
#include <array>
#include <cstdint>

#include "engine/core/transform.hpp"

namespace engine {

// Transforms more than `Depth` deep (counting the transform itself) are not tracked: such a
// placement never counts as unchanged.
template <int Depth>
class PlacementKey {
 public:
  // A change of parent bumps the child's own count (the world sets parents directly only on
  // entities it is still making, before their colliders join or their renderers are drawn), so
  // while the counts read from the transform up match, the chain is the recorded one: a parent is
  // only read after its child's count has vouched for it.
  bool matches(const Transform& transform) const {
    if (!tracked_) return false;
    const Transform* at = &transform;
    for (int i = 0; i < depth_; ++i) {
      if (at->changeCount() != changes_[static_cast<std::size_t>(i)]) return false;
      at = at->parent();
    }
    return true;
  }

  void record(const Transform& transform) {
    const Transform* at = &transform;
    depth_ = 0;
    while (at != nullptr && depth_ < Depth) {
      changes_[static_cast<std::size_t>(depth_)] = at->changeCount();
      ++depth_;
      at = at->parent();
    }
    tracked_ = at == nullptr;
  }

 private:
  std::array<std::uint32_t, Depth> changes_{};
  std::int32_t depth_ = 0;
  bool tracked_ = false;
};

}  // namespace engine
