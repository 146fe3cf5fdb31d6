/*
 * Moves an entity along the corners of a planned path. Setting a destination plans at once; a step
 * plans again if the entity is not where the agent left it, then picks a speed, spends the step's
 * travel along the corners and turns the entity. Planning replaces the path, its next corner and
 * the remembered position together, so they describe one plan.
 */
#include "engine/navigation/nav_mesh_agent.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/navigation_world.hpp"

namespace engine {

// The destination is kept even when no path is found, so a step plans again once the entity has
// been moved.
bool NavMeshAgent::setDestination(glm::vec3 target) {
  destination_ = target;
  hasDestination_ = true;
  plan(world().system<NavigationWorld>(), transform().position());
  return hasPath();
}

void NavMeshAgent::resetPath() {
  hasDestination_ = false;
  path_.clear();
  nextCorner_ = 0;
  halt();
}

float NavMeshAgent::remainingDistance() const {
  return remainingFrom(transform().position());
}

float NavMeshAgent::remainingFrom(glm::vec3 position) const {
  const auto& corners = path_.corners;
  if (nextCorner_ >= corners.size()) return 0.0f;
  float total = math::distance(position, corners[nextCorner_]);
  for (std::size_t i = nextCorner_ + 1; i < corners.size(); ++i) {
    total += math::distance(corners[i - 1], corners[i]);
  }
  return total;
}

void NavMeshAgent::plan(NavigationWorld& navigation, glm::vec3 from) {
  navigation.findPath(from, destination_, path_);
  nextCorner_ = 0;  // the start snapped onto the mesh, usually where the entity already is
  placed_ = from;
}

void NavMeshAgent::halt() {
  velocity_ = glm::vec3(0.0f);
  currentSpeed_ = 0.0f;
}

void NavMeshAgent::step(NavigationWorld& navigation, float dt) {
  Transform& t = transform();
  const glm::vec3 here = t.position();
  if (hasDestination_ && (here != placed_ || replan_)) plan(navigation, here);
  replan_ = false;
  placed_ = here;
  if (isStopped) {
    halt();
    return;
  }
  const float remaining = remainingFrom(here);
  if (nextCorner_ >= path_.corners.size() || remaining <= stoppingDistance) {
    halt();
    return;
  }

  if (acceleration > 0.0f) {
    // Brakes in time to come to rest at the stopping distance.
    const float braking = std::sqrt(2.0f * acceleration * (remaining - stoppingDistance));
    // With acceleration 8 and 0.25 m left to the stopping point, braking caps the speed at sqrt(2
    // * 8 * 0.25) = 2 m/s.
    currentSpeed_ = math::moveTowards(currentSpeed_, std::min(speed, braking), acceleration * dt);
  } else {
    currentSpeed_ = speed;
  }
  float travel = std::min(currentSpeed_ * dt, remaining);
  glm::vec3 at = here;
  // Travel left over at a corner carries on to the next: with 0.35 m to spend and a corner 0.2 m
  // away, 0.15 m goes into the following segment.
  while (travel > 0.0f && nextCorner_ < path_.corners.size()) {
    const glm::vec3 corner = path_.corners[nextCorner_];
    const float gap = math::distance(at, corner);
    if (gap <= travel) {
      at = corner;
      travel -= gap;
      ++nextCorner_;
    } else {
      at += (corner - at) * (travel / gap);
      travel = 0.0f;
    }
  }
  t.setPosition(at);
  // Read back from the transform, because the next step compares positions exactly and any
  // rounding there would look like a direct write.
  placed_ = t.position();
  velocity_ = (at - here) / dt;

  // Height is dropped so that slopes do not tilt the entity.
  const glm::vec3 heading{at.x - here.x, 0.0f, at.z - here.z};
  if (angularSpeed > 0.0f && math::sqrMagnitude(heading) > 1e-12f) {
    t.setRotation(
        math::rotateTowards(t.rotation(), math::lookRotation(heading), angularSpeed * dt));
  }
}

void NavMeshAgent::onEnable() {
  // Moved while it was off, it plans again at its first step, as after any direct placement.
  world().system<NavigationWorld>().addAgent(*this);
}

void NavMeshAgent::onDisable() {
  if (navigation_ != nullptr) navigation_->removeAgent(*this);
  halt();
}

}  // namespace engine
