#pragma once
// The points a trail's entity has passed through, newest last, each with the game time it was
// there. A fixed ring: a long trail keeps its newest points and drops the oldest.
#include <array>
#include <cstddef>

#include <glm/vec3.hpp>

namespace frontend {

class TrailHistory {
 public:
  static constexpr std::size_t kCapacity = 48;

  struct Point {
    glm::vec3 position{0.0f};
    double time = 0.0;
  };

  // Adds the entity's position at `time` unless it has barely moved, then forgets points older
  // than `lifetime` seconds.
  void record(glm::vec3 position, double time, float lifetime);
  std::size_t size() const { return count_; }
  // 0 is the oldest.
  const Point& operator[](std::size_t i) const { return points_[(start_ + i) % kCapacity]; }

 private:
  std::array<Point, kCapacity> points_{};
  std::size_t start_ = 0;
  std::size_t count_ = 0;
};

}  // namespace frontend
