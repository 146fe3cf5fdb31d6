/*
 * Ties a collider's life cycle to the physics world: bound on creation, attached while enabled,
 * released on destruction. Setters pass changes on at once if a world is bound; otherwise they
 * only store the value.
 */
#include "engine/physics/collider.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

void Collider::setTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (physics_ != nullptr) physics_->refresh(*this);
}

void Collider::setCenter(const glm::vec3& center) {
  center_ = center;
  if (physics_ != nullptr) physics_->refresh(*this);
}

int Collider::layer() const {
  return entity().layer();
}

void Collider::shapeChanged() {
  // Counted even while unbound, so the change still shows in the revision later.
  ++shapeRevision_;
  if (physics_ != nullptr) physics_->refresh(*this);
}

// bind has to set physics_, which is dereferenced right after.
PhysicsWorld& Collider::physics() {
  // A collider kept from the previous world meets this world's service on its next enable.
  if (physics_ == nullptr) world().system<PhysicsWorld>().bind(*this);
  return *physics_;
}

void Collider::onCreate() {
  physics();
}

void Collider::onEnable() {
  physics().attach(*this);
}

void Collider::onDisable() {
  if (physics_ != nullptr) physics_->detach(*this);
}

void Collider::onDestroy() {
  if (physics_ != nullptr) physics_->release(*this);
}

}  // namespace engine
