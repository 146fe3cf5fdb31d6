#include "engine/core/euler.hpp"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/math.hpp"

namespace engine::math {
namespace {

// Below this cos(pitch) yaw and roll turn about nearly the same axis and the small entries that
// separate them are float noise; the turn is then read as yaw alone.
constexpr double kGimbalCos = 1e-6;

float wrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  const auto result = static_cast<float>(wrapped);
  return result >= 360.0f ? 0.0f : result;
}

}  // namespace

glm::quat fromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, kWorldUp) * glm::angleAxis(r.x, kWorldRight) *
         glm::angleAxis(r.z, kWorldForward);
}

glm::vec3 toEuler(glm::quat rotation) {
  // Matrix entries of yaw * pitch * roll, in double. Pitch comes from atan2, not asin, which loses
  // its precision near ±90.
  const glm::quat q = glm::normalize(rotation);
  const double w = q.w, x = q.x, y = q.y, z = q.z;
  const double m00 = 1.0 - 2.0 * (y * y + z * z);
  const double m02 = 2.0 * (x * z + w * y);
  const double m10 = 2.0 * (x * y + w * z);
  const double m11 = 1.0 - 2.0 * (x * x + z * z);
  const double m12 = 2.0 * (y * z - w * x);
  const double m20 = 2.0 * (x * z - w * y);
  const double m22 = 1.0 - 2.0 * (x * x + y * y);

  const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
  const double pitch = std::atan2(-m12, cosPitch);
  const double yaw = cosPitch > kGimbalCos ? std::atan2(m02, m22) : std::atan2(-m20, m00);
  // Roll is what is left once yaw and pitch are undone, so it absorbs the error of a yaw read from
  // near-zero entries.
  const double cy = std::cos(yaw), sy = std::sin(yaw);
  const double cp = std::cos(pitch), sp = std::sin(pitch);
  const double roll = std::atan2(cp * m10 + sp * (sy * m00 + cy * m20), cy * m00 - sy * m20);

  constexpr double kDegrees = 180.0 / 3.14159265358979323846;
  return {wrapDegrees(pitch * kDegrees), wrapDegrees(yaw * kDegrees), wrapDegrees(roll * kDegrees)};
}

}  // namespace engine::math
