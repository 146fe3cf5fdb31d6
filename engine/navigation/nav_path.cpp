/*
 * Adds up the straight distances between neighbouring corners; with fewer than two corners the
 * length is 0.
 */
#include "engine/navigation/nav_path.hpp"

#include "engine/core/math.hpp"

namespace engine {

float NavPath::length() const {
  float total = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    total += math::distance(corners[i - 1], corners[i]);
  }
  return total;
}

}  // namespace engine
