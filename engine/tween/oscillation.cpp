#include "engine/tween/oscillation.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace engine {
namespace {

int swingCount(const Oscillation& o, float duration) {
  const float swings = std::round(static_cast<float>(o.vibrato) * duration);
  return swings < 2.0f ? 2 : static_cast<int>(std::min(swings, 100000.0f));
}

// Counter-based noise: the draws of key k depend only on (seed, k), so a shake can be read at any
// point, backwards in a yoyo loop too, without keeping a generator's state in every tween.
float noise01(std::uint32_t seed, std::uint32_t key, std::uint32_t draw) {
  std::uint64_t z = (std::uint64_t{seed} << 32) ^ (std::uint64_t{key} << 2) ^ draw;
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
}

glm::vec3 punchKey(const Oscillation& o, int key, int count) {
  // Alternate sides, each swing smaller by the same step; swings back are cut by elasticity.
  const float size = static_cast<float>(count - key) / static_cast<float>(count - 1);
  const bool back = key % 2 == 0;
  return o.strength * (back ? -size * std::clamp(o.elasticity, 0.0f, 1.0f) : size);
}

glm::vec3 shakeKey(const Oscillation& o, int key, int count) {
  // A random main direction; odd keys lean along it, even keys against it, each turned off that
  // line by up to `randomness` degrees about a random axis.
  const float z = 1.0f - 2.0f * noise01(o.seed, 0, 0);
  const float around = 2.0f * std::numbers::pi_v<float> * noise01(o.seed, 0, 1);
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  glm::vec3 main{ring * std::cos(around), ring * std::sin(around), z};
  if (key % 2 == 0) main = -main;

  const glm::vec3 helper = std::abs(main.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::vec3 side1 = glm::normalize(glm::cross(main, helper));
  const glm::vec3 side2 = glm::cross(main, side1);
  const auto k = static_cast<std::uint32_t>(key);
  const float stray = std::clamp(o.randomness, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180.0f *
                      noise01(o.seed, k, 0);
  const float turn = 2.0f * std::numbers::pi_v<float> * noise01(o.seed, k, 1);
  const glm::vec3 direction =
      main * std::cos(stray) + (side1 * std::cos(turn) + side2 * std::sin(turn)) * std::sin(stray);

  const float size = o.fadeOut ? static_cast<float>(count - key) / static_cast<float>(count) : 1.0f;
  return o.strength * direction * size;
}

glm::vec3 key(const Oscillation& o, int index, int count) {
  if (index <= 0 || index >= count) return glm::vec3(0.0f);
  return o.kind == Oscillation::Kind::punch ? punchKey(o, index, count) : shakeKey(o, index, count);
}

}  // namespace

glm::vec3 oscillationOffset(const Oscillation& o, float duration, float progress) {
  if (!(progress > 0.0f) || progress >= 1.0f) return glm::vec3(0.0f);
  const int count = swingCount(o, duration);
  const float along = progress * static_cast<float>(count);
  const int index = std::min(static_cast<int>(along), count - 1);
  const float within = along - static_cast<float>(index);
  // Cosine blend: each key is a turning point, so the motion slows into it rather than bouncing.
  const float blend = 0.5f - 0.5f * std::cos(within * std::numbers::pi_v<float>);
  const glm::vec3 from = key(o, index, count);
  const glm::vec3 to = key(o, index + 1, count);
  return from + (to - from) * blend;
}

}  // namespace engine
