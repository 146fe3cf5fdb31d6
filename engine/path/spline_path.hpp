#pragma once
// A path through authored points in its entity's local space, open or closed. The curve is a
// uniform Catmull-Rom spline through every point (or straight segments, for the polyline shape).
// Distances along it are measured in local units through a table of arc lengths built on first
// use, so followers can move at constant speed.
#include <array>
#include <cstddef>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"

namespace engine {

enum class SplineShape : int { catmullRom = 0, polyline = 1 };

class SplinePath : public Component {
 public:
  std::size_t pointCount() const { return points_.size(); }
  const std::vector<glm::vec3>& localPoints() const { return points_; }
  void setLocalPoints(std::vector<glm::vec3> points);
  // World position of an authored point; the path's own origin for an index out of range.
  glm::vec3 pointPosition(std::size_t index) const;

  bool closed() const { return closed_; }
  void setClosed(bool closed);
  SplineShape shape() const { return shape_; }
  void setShape(SplineShape shape);

  // Local units from the first point to the last (back to the first when closed).
  float length() const;
  // Distances are clamped to [0, length] on an open path and wrap on a closed one. At either end
  // of an open path the result is the end point itself, bit for bit.
  glm::vec3 localPositionAt(float distance) const;
  glm::vec3 positionAt(float distance) const;
  // Unit world direction of travel toward the end; +z of the path when it has no extent.
  glm::vec3 directionAt(float distance) const;

  static constexpr auto fields() {
    return std::tuple{field("points", &SplinePath::points_), field("closed", &SplinePath::closed_),
                      field("shape", &SplinePath::shape_)};
  }

 private:
  struct Sample {
    float distance;  // along the path up to this sample
    float t;         // curve parameter: segment index plus the fraction within it
  };

  std::size_t segmentCount() const;
  const glm::vec3& point(std::ptrdiff_t index) const;  // wraps or extends past the ends
  glm::vec3 evaluate(float t) const;
  glm::vec3 derivative(float t) const;
  float parameterAt(float distance) const;
  float wrapDistance(float distance) const;
  const std::vector<Sample>& samples() const;

  std::vector<glm::vec3> points_;
  bool closed_ = false;
  SplineShape shape_ = SplineShape::catmullRom;

  // Rebuilt on the first query after the points or the shape change.
  mutable std::vector<Sample> samples_;
  mutable std::array<glm::vec3, 2> phantoms_{};  // an open path's extensions before and after
  mutable bool stale_ = true;
};

}  // namespace engine
