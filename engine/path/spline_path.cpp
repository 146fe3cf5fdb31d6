/*
 * Turns authored points into a curve that can be asked for a position or direction by distance.
 * The setters only mark the cached table stale, and the next distance query rebuilds it. A query
 * wraps or clamps the distance, looks up the curve parameter in the table, evaluates the curve
 * there and applies the path's transform. Evaluating an open curve also reads the phantom points,
 * which are built with the table, so the table has to be fresh first.
 */
#include "engine/path/spline_path.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

namespace engine {
namespace {

// Enough for the chord sum to stay within a fraction of a percent of the arc on the gentle curves
// of authored paths.
constexpr int kCatmullRomSamples = 32;

}  // namespace

void SplinePath::setLocalPoints(std::vector<glm::vec3> points) {
  points_ = std::move(points);
  stale_ = true;
}

void SplinePath::setClosed(bool closed) {
  closed_ = closed;
  stale_ = true;
}

void SplinePath::setShape(SplineShape shape) {
  shape_ = shape;
  stale_ = true;
}

glm::vec3 SplinePath::pointPosition(std::size_t index) const {
  if (index >= points_.size()) return transform().position();
  return transform().transformPoint(points_[index]);
}

std::size_t SplinePath::segmentCount() const {
  if (points_.size() < 2) return 0;
  // Closing adds the segment from the last point back to the first: 4 points make 3 segments open
  // and 4 closed.
  return closed_ ? points_.size() : points_.size() - 1;
}

const glm::vec3& SplinePath::point(std::ptrdiff_t index) const {
  const auto count = static_cast<std::ptrdiff_t>(points_.size());
  // The remainder of a negative index is negative, hence the added count: with 4 points, -1
  // becomes 3 and 5 becomes 1.
  if (closed_) return points_[static_cast<std::size_t>(((index % count) + count) % count)];
  if (index < 0) return phantoms_[0];
  if (index >= count) return phantoms_[1];
  return points_[static_cast<std::size_t>(index)];
}

// The whole part of t picks the segment and the rest is the position within it. Needs at least one
// segment, because the count minus one would wrap round at zero.
glm::vec3 SplinePath::evaluate(float t) const {
  const auto last = static_cast<float>(segmentCount() - 1);
  // The clamp lets t equal the segment count: with 3 segments, t = 3 becomes segment 2 with u = 1,
  // the end of the path.
  const float segment = std::clamp(std::floor(t), 0.0f, last);
  const float u = t - segment;
  const auto i = static_cast<std::ptrdiff_t>(segment);
  const glm::vec3& p1 = point(i);
  const glm::vec3& p2 = point(i + 1);
  if (shape_ == SplineShape::polyline) return p1 + (p2 - p1) * u;
  const glm::vec3& p0 = point(i - 1);
  const glm::vec3& p3 = point(i + 2);
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u * u +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u * u * u);
}

// Rate of change of evaluate with respect to t, in local units per segment. It must stay in step
// with the polynomial there, because parameterAt divides by its magnitude.
glm::vec3 SplinePath::derivative(float t) const {
  const auto last = static_cast<float>(segmentCount() - 1);
  const float segment = std::clamp(std::floor(t), 0.0f, last);
  const float u = t - segment;
  const auto i = static_cast<std::ptrdiff_t>(segment);
  const glm::vec3& p1 = point(i);
  const glm::vec3& p2 = point(i + 1);
  if (shape_ == SplineShape::polyline) return p2 - p1;
  const glm::vec3& p0 = point(i - 1);
  const glm::vec3& p3 = point(i + 2);
  return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u +
                 3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * u * u);
}

const std::vector<SplinePath::Sample>& SplinePath::samples() const {
  if (!stale_) return samples_;
  stale_ = false;
  samples_.clear();
  const std::size_t segments = segmentCount();
  if (segments == 0) return samples_;
  // An open path continues straight past its ends, so the end segments curve naturally.
  const std::size_t n = points_.size();
  // Each end is mirrored through its neighbour: first points at x = 2 and 5 give a phantom at -1.
  // This has to precede the loop below, whose evaluate calls read the phantoms.
  phantoms_ = {2.0f * points_[0] - points_[1], 2.0f * points_[n - 1] - points_[n - 2]};

  // A straight segment's chord is its exact length, so one sample will do. An open curve of 4
  // points gets 3 * 32 + 1 = 97 samples.
  const int perSegment = shape_ == SplineShape::polyline ? 1 : kCatmullRomSamples;
  samples_.reserve(segments * static_cast<std::size_t>(perSegment) + 1);
  samples_.push_back({0.0f, 0.0f});
  glm::vec3 previous = points_[0];
  float distance = 0.0f;
  for (std::size_t s = 0; s < segments; ++s) {
    for (int k = 1; k <= perSegment; ++k) {
      const float t =
          static_cast<float>(s) + static_cast<float>(k) / static_cast<float>(perSegment);
      const glm::vec3 here = evaluate(t);
      distance += math::distance(previous, here);
      samples_.push_back({distance, t});
      previous = here;
    }
  }
  return samples_;
}

float SplinePath::length() const {
  const auto& table = samples();
  return table.empty() ? 0.0f : table.back().distance;
}

float SplinePath::wrapDistance(float distance) const {
  const float total = length();
  if (total <= 0.0f) return 0.0f;
  if (!closed_) return std::clamp(distance, 0.0f, total);
  // On a loop of length 10, 23 becomes 3 and -3 becomes 7; a whole lap comes out as 0.
  float wrapped = std::fmod(distance, total);
  if (wrapped < 0.0f) wrapped += total;
  return wrapped;
}

// Inverts the arc length table. Finds the first sample beyond the distance and interpolates
// between it and the one before. With straight segments of length 3 and 4, distance 5 lies between
// samples at 3 and 7, so t = 1 + 2 / 4 = 1.5.
float SplinePath::parameterAt(float distance) const {
  const auto& table = samples();
  const auto after = std::upper_bound(table.begin(), table.end(), distance,
                                      [](float d, const Sample& s) { return d < s.distance; });
  if (after == table.begin()) return table.front().t;
  if (after == table.end()) return table.back().t;
  const Sample& a = *(after - 1);
  const Sample& b = *after;
  const float span = b.distance - a.distance;
  if (span <= 0.0f) return a.t;
  float t = a.t + (b.t - a.t) * ((distance - a.distance) / span);
  if (shape_ == SplineShape::polyline) return t;
  // A curve's speed changes within a sample, so the straight guess drifts by a percent or two;
  // two Newton steps on the chord from the sample put the point where the distance says.
  const glm::vec3 from = evaluate(a.t);
  const float wanted = distance - a.distance;
  for (int step = 0; step < 2; ++step) {
    const float speed = math::magnitude(derivative(t));
    // Where the curve all but stands still the division below would blow up, so the estimate so
    // far is kept.
    if (speed <= 1e-6f) break;
    // The clamp keeps a step from leaving the sample that brackets the distance.
    t = std::clamp(t - (math::distance(from, evaluate(t)) - wanted) / speed, a.t, b.t);
  }
  return t;
}

glm::vec3 SplinePath::localPositionAt(float distance) const {
  if (points_.empty()) return glm::vec3(0.0f);
  if (segmentCount() == 0) return points_[0];
  // This also refreshes the table and phantoms through length(), which evaluate does not do
  // itself.
  const float d = wrapDistance(distance);
  // The ends return the stored points, since the curve arithmetic could round them slightly
  // differently. A path of zero length stops here too.
  if (d <= 0.0f) return points_.front();
  if (!closed_ && d >= length()) return points_.back();
  return evaluate(parameterAt(d));
}

glm::vec3 SplinePath::positionAt(float distance) const {
  return transform().transformPoint(localPositionAt(distance));
}

glm::vec3 SplinePath::directionAt(float distance) const {
  glm::vec3 local(0.0f);
  if (segmentCount() > 0) {
    const float t = parameterAt(wrapDistance(distance));
    local = derivative(t);
    // Repeated points give a zero tangent; the direction to the next point still holds.
    if (math::sqrMagnitude(local) < 1e-12f) {
      // The probe is capped at the end of the path, so it does not run past the last segment.
      const float ahead = std::min(t + 1e-3f, static_cast<float>(segmentCount()));
      local = evaluate(ahead) - evaluate(t);
    }
  }
  const glm::vec3 world = math::normalize(transform().rotation() * local);
  // The path's forward axis stands in when no usable direction came out.
  return math::sqrMagnitude(world) > 0.0f ? world : transform().forward();
}

}  // namespace engine
