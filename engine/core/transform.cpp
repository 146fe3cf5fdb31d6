/*
 * Works out world placement from local values by walking up the parent chain, and turns world
 * values back into local ones by undoing the parent's part. The world matrix is cached with
 * version numbers that are compared on reading, so a change does not have to visit the children.
 * Setters go through changed(), which also puts the transform on its world's moved list.
 * Re-parenting carries the collider counts along and lets the world refresh the active state.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/euler.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"

namespace engine {

std::size_t Transform::siblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                  siblings.begin());
}

glm::vec3 Transform::localEulerAngles() const {
  return math::toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
  setLocalRotation(math::fromEuler(degrees));
}

const Transform::WorldCache& Transform::worldCache() const {
  // Brings the parents up to date first. If a parent goes from version 3 to 4, a child that stored
  // 3 works out its matrix again.
  const WorldCache* above = parent_ != nullptr ? &parent_->worldCache() : nullptr;
  const std::uint32_t parentVersion = above != nullptr ? above->version : 0;
  if (world_.valid && world_.ownChanges == changes_ && world_.parent == parent_ &&
      world_.parentVersion == parentVersion) {
    return world_;
  }
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                          glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
  world_.matrix = above != nullptr ? above->matrix * local : local;
  world_.ownChanges = changes_;
  world_.parent = parent_;
  world_.parentVersion = parentVersion;
  ++world_.version;
  world_.valid = true;
  return world_;
}

glm::mat4 Transform::localToWorld() const {
  return worldCache().matrix;
}

glm::vec3 Transform::position() const {
  if (parent_ == nullptr) return localPosition_;
  // A transform's own rotation and scale do not move its origin, so the parent's matrix is enough.
  return parent_->transformPoint(localPosition_);
}

glm::quat Transform::rotation() const {
  return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies scales axis by axis and ignores the rotations between them: under a parent scale of
// (2, 1, 1), an unscaled child reports (2, 1, 1) even when turned by 90 degrees.
glm::vec3 Transform::lossyScale() const {
  return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& world) {
  setLocalPosition(parent_ != nullptr ? parent_->inverseTransformPoint(world) : world);
}

void Transform::setRotation(const glm::quat& world) {
  // Solves world = parent * local for local; normalizing keeps rounding errors from building up.
  setLocalRotation(parent_ != nullptr ? glm::normalize(glm::inverse(parent_->rotation()) * world)
                                      : world);
}

glm::vec3 Transform::eulerAngles() const {
  return math::toEuler(rotation());
}
void Transform::setEulerAngles(const glm::vec3& degrees) {
  setRotation(math::fromEuler(degrees));
}

glm::vec3 Transform::forward() const {
  return math::forward(rotation());
}
glm::vec3 Transform::right() const {
  return math::right(rotation());
}
glm::vec3 Transform::up() const {
  return math::up(rotation());
}

void Transform::setForward(const glm::vec3& direction) {
  setRotation(math::lookRotation(direction));
}

void Transform::lookAt(const glm::vec3& worldPoint) {
  setForward(worldPoint - position());
}

void Transform::rotate(const glm::vec3& eulerDegrees) {
  // Multiplying on the right turns about the transform's own axes.
  setLocalRotation(glm::normalize(localRotation_ * math::fromEuler(eulerDegrees)));
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::reportMoved() {
  entity_->world().noteMoved(*this);
}

void Transform::addCollidersBelow(std::int32_t delta) {
  for (Transform* t = this; t != nullptr; t = t->parent_) t->collidersBelow_ += delta;
}

void Transform::detachFromParent() {
  if (parent_ == nullptr) return;
  // The transforms above give back this subtree's count while the link still exists. The transform
  // keeps its own count, which attachTo adds to the next parent.
  if (collidersBelow_ != 0) parent_->addCollidersBelow(-collidersBelow_);
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

void Transform::attachTo(Transform& parent) {
  parent_ = &parent;
  parent.children_.push_back(this);
  if (collidersBelow_ != 0) parent.addCollidersBelow(collidersBelow_);
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  // Read before the links change, as both depend on the old parent. keepWorld restores position
  // and rotation but leaves the local scale as it is, so the world scale may change.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  World& world = entity_->world();
  if (parent_ == nullptr) {
    std::erase(world.roots_, entity_);
  } else {
    detachFromParent();
  }
  if (parent != nullptr) {
    attachTo(*parent);
  } else {
    world.roots_.push_back(entity_);
  }
  // The local values are the same but the world ones may not be, so this counts as a move even
  // without keepWorld.
  changed();
  if (keepWorld) {
    setPosition(worldPosition);
    setRotation(worldRotation);
  }
  // Comes last because it may run enable or disable hooks, which then see the final placement.
  world.refreshHierarchy(*entity_);
}

}  // namespace engine
