/*
 * Keeps a distance along a path and turns it into the entity's position and, if asked, rotation.
 * Both the per-frame update and a direct setDistance go through place, but only update raises
 * onEnd.
 */
#include "engine/path/spline_follower.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

namespace engine {

glm::vec3 SplineFollower::pointPosition(std::size_t index) const {
  return path_ ? path_->pointPosition(index) : glm::vec3(0.0f);
}

void SplineFollower::setDistance(float distance) {
  SplinePath* path = path_.get();
  if (path == nullptr) {
    distance_ = distance;
    return;
  }
  // A closed path takes the value as it is, since the path wraps it when queried and the next
  // update folds it into one lap.
  distance_ = path->closed() ? distance : std::clamp(distance, 0.0f, path->length());
  if (follow_) place(*path);
}

void SplineFollower::update() {
  SplinePath* path = path_.get();
  if (!follow_ || path == nullptr) return;
  const float length = path->length();
  const float step = speed_ * time().deltaTime();
  const bool forward = direction_ == FollowDirection::forward;
  bool arrived = false;
  if (path->closed()) {
    distance_ += forward ? step : -step;
    // Kept within one lap so the distance never loses precision however long the ship sails.
    if (length > 0.0f) distance_ = std::fmod(distance_, length);
    // fmod keeps the sign: on a lap of 10, going back 3 from 1 gives -2, which becomes 8.
    if (distance_ < 0.0f) distance_ += length;
  } else {
    const float end = forward ? length : 0.0f;
    // Read before the step, so a follower resting at the end does not arrive again each frame.
    const bool wasAtEnd = distance_ == end;
    distance_ = forward ? std::min(distance_ + step, length) : std::max(distance_ - step, 0.0f);
    arrived = !wasAtEnd && distance_ == end;
  }
  place(*path);
  // Raised last, so listeners find the entity already placed at the end.
  if (arrived) onEnd.raise();
}

void SplineFollower::place(const SplinePath& path) {
  transform().setPosition(path.positionAt(distance_));
  if (!applyRotation_) return;
  glm::vec3 heading = path.directionAt(distance_);
  if (direction_ == FollowDirection::backward) heading = -heading;
  transform().setRotation(math::lookRotation(heading, path.transform().up()));
}

}  // namespace engine
