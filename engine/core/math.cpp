/*
 * Moves, turns and compares vectors and rotations, with small thresholds deciding when a length or
 * angle is too small to divide by or normalise. Directions that line up or point opposite ways
 * leave no usable cross product, so the turning code picks a fallback axis or result for them. No
 * state is kept between calls.
 */
#include "engine/core/math.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::math {
namespace {

constexpr float kNormalizeMinLength = 1e-5f;
constexpr float kApproxEqualSqr = 9.9999994e-11f;
constexpr float kAngleMinDenominator = 1e-15f;
constexpr float kZeroForwardSqr = 1e-10f;
constexpr float kParallelSqr = 1e-10f;
constexpr float kSameQuatDot = 0.999999f;
// Directions this close (as a cosine) are treated as equal or opposite by rotateTowards.
constexpr float kDirectionDot = 0.999999f;

// A unit axis perpendicular to the unit vector dir: world up where it can be, so that opposite
// horizontal directions turn as a yaw.
glm::vec3 perpendicularAxis(glm::vec3 dir) {
  // Removing the part of world up that lies along dir leaves a perpendicular. For dir (0, 1, 0)
  // nothing is left, so world right takes its place.
  glm::vec3 axis = kWorldUp - dir * glm::dot(dir, kWorldUp);
  if (sqrMagnitude(axis) < kParallelSqr) axis = kWorldRight - dir * glm::dot(dir, kWorldRight);
  return glm::normalize(axis);
}

// Shortest rotation taking unit vector from onto unit vector to.
glm::quat fromToRotation(glm::vec3 from, glm::vec3 to) {
  const float d = glm::dot(from, to);
  // For opposite vectors both 1 + d and the cross product go to zero and the quaternion below
  // could not be normalised, so a half turn is built directly.
  if (d < -kDirectionDot) return glm::angleAxis(glm::pi<float>(), perpendicularAxis(from));
  const glm::vec3 c = glm::cross(from, to);
  // Normalising halves the angle without trigonometry: at 90 degrees d is 0 and c has length 1, so
  // w becomes 0.7071, the cosine of 45 degrees.
  return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

template <class V>
V moveTowardsVector(V current, V target, float maxDelta) {
  const V delta = target - current;
  const float sqrDist = glm::dot(delta, delta);
  if (sqrDist == 0.0f) return target;
  const float dist = std::sqrt(sqrDist);
  if (dist <= maxDelta) return target;
  return current + delta / dist * maxDelta;
}

}  // namespace

float moveTowards(float current, float target, float maxDelta) {
  const float delta = target - current;
  // The zero test matters for a negative maxDelta: moving 5 toward 5 by -1 would otherwise give 6.
  if (std::abs(delta) <= maxDelta || delta == 0.0f) return target;
  return current + (delta > 0.0f ? maxDelta : -maxDelta);
}

float magnitude(glm::vec3 v) {
  return std::sqrt(sqrMagnitude(v));
}
float distance(glm::vec3 a, glm::vec3 b) {
  return magnitude(a - b);
}

bool approxEqual(glm::vec3 a, glm::vec3 b) {
  return sqrDistance(a, b) < kApproxEqualSqr;
}

glm::vec3 normalize(glm::vec3 v) {
  const float len = magnitude(v);
  return len > kNormalizeMinLength ? v / len : glm::vec3(0.0f);
}

glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
  return moveTowardsVector(current, target, maxDelta);
}

glm::vec4 moveTowards(glm::vec4 current, glm::vec4 target, float maxDelta) {
  return moveTowardsVector(current, target, maxDelta);
}

float angle(glm::vec3 from, glm::vec3 to) {
  const float den = std::sqrt(sqrMagnitude(from) * sqrMagnitude(to));
  if (den < kAngleMinDenominator) return 0.0f;
  const float cosine = std::clamp(glm::dot(from, to) / den, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

glm::vec3 rotateTowards(glm::vec3 current, glm::vec3 target, float maxRadiansDelta,
                        float maxMagnitudeDelta) {
  const float currentLength = magnitude(current);
  const float targetLength = magnitude(target);
  if (currentLength <= kNormalizeMinLength || targetLength <= kNormalizeMinLength)
    return moveTowards(current, target, maxMagnitudeDelta);

  const glm::vec3 currentDir = current / currentLength;
  const glm::vec3 targetDir = target / targetLength;
  const float cosine = std::clamp(glm::dot(currentDir, targetDir), -1.0f, 1.0f);
  // Nearly equal directions give a cross product too short to be a reliable axis, so the small
  // remainder is covered in a straight line.
  if (cosine > kDirectionDot) return moveTowards(current, target, maxMagnitudeDelta);

  const float length = std::max(0.0f, moveTowards(currentLength, targetLength, maxMagnitudeDelta));
  const float between = std::acos(cosine);
  // The target itself is returned when the length has arrived too, since rescaling targetDir could
  // miss it by a rounding error.
  if (maxRadiansDelta >= between) return length == targetLength ? target : targetDir * length;

  const glm::vec3 axis = cosine < -kDirectionDot
                             ? perpendicularAxis(currentDir)
                             : glm::normalize(glm::cross(currentDir, targetDir));
  return (glm::angleAxis(maxRadiansDelta, axis) * currentDir) * length;
}

glm::vec3 bezier(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t) {
  const float u = 1.0f - t;
  return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

glm::vec3 bezier(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
  const float u = 1.0f - t;
  return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
  if (sqrMagnitude(forward) < kZeroForwardSqr) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 f = glm::normalize(forward);
  const glm::vec3 side = glm::cross(up, f);
  const float upSqr = sqrMagnitude(up);
  // The squared side grows with the square of up's length, so the limit is scaled by it and the
  // test depends on the angle alone.
  if (upSqr == 0.0f || sqrMagnitude(side) < kParallelSqr * upSqr)
    return fromToRotation(kWorldForward, f);
  const glm::vec3 r = glm::normalize(side);
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float quatAngle(glm::quat a, glm::quat b) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps acos in its domain.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  if (d > kSameQuatDot) return 0.0f;
  return glm::degrees(std::acos(d) * 2.0f);
}

glm::quat rotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
  from = glm::normalize(from);
  to = glm::normalize(to);
  const float between = quatAngle(from, to);
  if (between == 0.0f) return to;
  // between is not zero here; 90 degrees apart with maxDegrees 30 gives a slerp factor of 1/3.
  return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / between)));
}

}  // namespace engine::math
