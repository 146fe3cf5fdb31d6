#pragma once
// Small calculations shared by the game's parts.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/random.hpp"

namespace Calculate {

// Scatters floating texts: each flagged component is an independent uniform value in
// [interval.x, interval.y]; the others are 0.
class RandomVector {
 public:
  explicit RandomVector(engine::Random& random) : random_(&random) {}
  glm::vec3 XYZ(glm::vec2 interval, bool x, bool y, bool z);

 private:
  engine::Random* random_;
};

}  // namespace Calculate
