#pragma once
// Moves its entity along a spline path at constant speed (a ship sailing between docks). While
// following, each update advances the distance by speed x game frame time and places the entity
// there; the end of an open path is landed on exactly, once, and raises onEnd. A closed path is
// sailed round and round and has no end.
#include <cstddef>
#include <tuple>

#include <glm/vec3.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/path/spline_path.hpp"

namespace engine {

enum class FollowDirection : int { forward = 0, backward = 1 };

class SplineFollower : public Component {
 public:
  SplinePath* path() const { return path_.get(); }
  void setPath(SplinePath* path) { path_ = path; }

  // Off leaves the entity where it is; the distance along the path is kept for when it goes on.
  bool follow() const { return follow_; }
  void setFollow(bool follow) { follow_ = follow; }
  // Forward runs toward the last point, backward toward the first.
  FollowDirection direction() const { return direction_; }
  void setDirection(FollowDirection direction) { direction_ = direction; }
  // Path-local units per second of game time; equal to world units on an unscaled path.
  float speed() const { return speed_; }
  void setSpeed(float unitsPerSecond) { speed_ = unitsPerSecond < 0.0f ? 0.0f : unitsPerSecond; }
  // Turns the entity to face its direction of travel, with the path's up as up.
  bool applyRotation() const { return applyRotation_; }
  void setApplyRotation(bool apply) { applyRotation_ = apply; }

  // From the path's first point, in path-local units.
  float distance() const { return distance_; }
  // Moves along the path at once, placing the entity when following.
  void setDistance(float distance);

  std::size_t pointCount() const { return path_ ? path_->pointCount() : 0; }
  // World position of the path's point; the world origin without a path.
  glm::vec3 pointPosition(std::size_t index) const;

  // Raised when a move reaches the end it runs toward.
  Event<> onEnd;

  static constexpr auto fields() {
    using F = SplineFollower;
    return std::tuple{field("path", &F::path_),
                      field("follow", &F::follow_),
                      field("direction", &F::direction_),
                      field("speed", &F::speed_),
                      field("applyRotation", &F::applyRotation_),
                      field("distance", &F::distance_)};
  }

 protected:
  void update() override;

 private:
  void place(const SplinePath& path);

  Ref<SplinePath> path_;
  bool follow_ = true;
  FollowDirection direction_ = FollowDirection::forward;
  float speed_ = 1.0f;
  bool applyRotation_ = false;
  float distance_ = 0.0f;
};

}  // namespace engine
