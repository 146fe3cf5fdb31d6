#include "frontend/render/trail_history.hpp"

#include <glm/geometric.hpp>

namespace frontend {

void TrailHistory::record(glm::vec3 position, double time, float lifetime) {
  constexpr float kMinimumStep = 0.02f;  // world units
  const bool moved =
      count_ == 0 || glm::distance((*this)[count_ - 1].position, position) >= kMinimumStep;
  if (moved) {
    if (count_ == kCapacity) {
      start_ = (start_ + 1) % kCapacity;
      --count_;
    }
    points_[(start_ + count_) % kCapacity] = {position, time};
    ++count_;
  } else {
    // A resting trail keeps its head fresh, so it shrinks to nothing behind it.
    points_[(start_ + count_ - 1) % kCapacity].time = time;
  }
  while (count_ > 0 && time - (*this)[0].time > lifetime) {
    start_ = (start_ + 1) % kCapacity;
    --count_;
  }
}

}  // namespace frontend
