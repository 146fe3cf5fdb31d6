/*
 * Answers path queries with plain geometry instead of a mesh. A target in no marked sphere gets a
 * two-corner path; otherwise the first sphere found to hold it cuts the segment short.
 */
#include "engine/navigation/straight_line_navigation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/math.hpp"

namespace engine {

namespace {

// Fraction along from->to where the segment first meets the sphere; 0 when it starts inside.
float entryFraction(glm::vec3 from, glm::vec3 to, glm::vec3 center, float radius) {
  // Solves |f + t * d| = radius for the smaller root. From x = 0 to 10 with a sphere of radius 2
  // at 10: a = 100, b = -200, c = 96, so t = (200 - 40) / 200 = 0.8.
  const glm::vec3 d = to - from;
  const glm::vec3 f = from - center;
  const float a = math::sqrMagnitude(d);
  const float c = math::sqrMagnitude(f) - radius * radius;
  if (c <= 0.0f || a == 0.0f) return 0.0f;
  const float b = 2.0f * (f.x * d.x + f.y * d.y + f.z * d.z);
  const float disc = std::max(b * b - 4.0f * a * c, 0.0f);
  return std::clamp((-b - std::sqrt(disc)) / (2.0f * a), 0.0f, 1.0f);
}

}  // namespace

void StraightLineNavigation::markUnreachable(glm::vec3 center, float radius) {
  unreachable_.push_back({center, radius});
}

const StraightLineNavigation::Sphere* StraightLineNavigation::regionHolding(glm::vec3 point) const {
  for (const Sphere& s : unreachable_) {
    if (math::sqrDistance(point, s.center) <= s.radius * s.radius) return &s;
  }
  return nullptr;
}

bool StraightLineNavigation::findPath(glm::vec3 from, glm::vec3 to, NavPath& out) {
  out.clear();
  out.corners.push_back(from);
  const Sphere* blocked = regionHolding(to);
  if (blocked == nullptr) {
    out.corners.push_back(to);
    out.status = NavPathStatus::complete;
    return true;
  }
  const float t = entryFraction(from, to, blocked->center, blocked->radius);
  // At t = 0 the start is already the stopping point, so the path keeps one corner instead of a
  // duplicate.
  if (t > 0.0f) out.corners.push_back(math::lerpUnclamped(from, to, t));
  out.status = NavPathStatus::partial;
  return false;
}

bool StraightLineNavigation::samplePosition(glm::vec3 point, float, glm::vec3& hit) {
  hit = point;
  return true;
}

}  // namespace engine
