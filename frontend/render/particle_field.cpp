/*
 * Gives each particle a repeatable direction by hashing its number with the system's seed.
 */
#include "frontend/render/particle_field.hpp"

#include <glm/geometric.hpp>

namespace frontend {

namespace {

std::uint32_t mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

float unit(std::uint32_t bits) {
  // A float holds 24 bits exactly, so the result runs evenly from 0 to 1, both included.
  return static_cast<float>(bits & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

glm::vec3 particleDirection(std::uint32_t seed, std::int64_t index) {
  const std::uint32_t a = mix(seed ^ mix(static_cast<std::uint32_t>(index)));
  const std::uint32_t b = mix(a + 0x9e3779b9u);
  const float angle = unit(a) * 6.2831853f;
  // Sideways travel per unit of height, 0.15 to 0.65, or about 9 to 33 degrees off vertical.
  const float spread = 0.15f + 0.5f * unit(b);  // how far from straight up
  return glm::normalize(glm::vec3(std::cos(angle) * spread, 1.0f, std::sin(angle) * spread));
}

}  // namespace frontend
