#include "engine/physics/capsule_mover.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/entity.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {
// Enough for a corner (two walls and the ground); what is left after that is dropped.
constexpr int kMaximumSlides = 4;
constexpr float kMinimumMove = 1e-5f;
}  // namespace

void CapsuleMover::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CapsuleMover::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

void CapsuleMover::setAxis(CapsuleAxis axis) {
  axis_ = axis;
  shapeChanged();
}

ColliderShape CapsuleMover::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::capsule;
  s.radius = radius_;
  s.height = height_;
  s.axis = axis_;
  s.ignoresRotation = true;
  return s;
}

void CapsuleMover::move(const glm::vec3& displacement) {
  grounded_ = false;
  PhysicsWorld* physics = physicsWorld();
  if (physics == nullptr || !isActiveAndEnabled()) return;
  // Read now, not remembered: whatever placed the entity since the last move wins.
  const glm::vec3 startPosition = transform().position();
  const std::optional<glm::vec3> startCentre = physics->moverCentre(*this);
  if (!startCentre) return;

  const float groundCosine = std::cos(glm::radians(slopeLimit_));
  glm::vec3 centre = *startCentre;
  glm::vec3 remaining = displacement;
  for (int slide = 0; slide < kMaximumSlides; ++slide) {
    const float length = glm::length(remaining);
    if (length < kMinimumMove) break;
    const auto hit = physics->sweep(*this, centre, centre + remaining);
    if (!hit) {
      centre += remaining;
      break;
    }
    // Up to the surface, then off it by the skin; the rest of the move slides along it.
    centre += remaining * hit->fraction + hit->normal * skinWidth_;
    remaining *= 1.0f - hit->fraction;
    remaining -= hit->normal * glm::dot(remaining, hit->normal);
    if (hit->normal.y >= groundCosine) grounded_ = true;
  }
  transform().setPosition(startPosition + (centre - *startCentre));
  physics->placeMover(*this);
}

}  // namespace engine
