#pragma once
// Placement of an entity: local position, rotation and scale under an optional parent, and the
// ordered children. World values are derived from the parent chain on demand; the world matrix
// is kept until this transform or one above it changes.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/ref.hpp"

namespace engine {

class Entity;

class Transform : public Object {
 public:
  explicit Transform(Entity& owner) : entity_(&owner) {}

  Entity& entity() const { return *entity_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Transform* child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
  }
  std::size_t siblingIndex() const;

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    changed();
  }
  void setLocalRotation(const glm::quat& r) {
    localRotation_ = r;
    changed();
  }
  void setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    changed();
  }
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void setPosition(const glm::vec3& world);
  void setRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  // Looks along `direction` with world up.
  void setForward(const glm::vec3& direction);
  void lookAt(const glm::vec3& worldPoint);
  void rotate(const glm::vec3& eulerDegrees);  // in local space
  void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }

  glm::mat4 localToWorld() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

  // Re-parents. With keepWorld the world placement is kept, otherwise the local one.
  // A null parent moves the entity to the world root.
  void setParent(Transform* parent, bool keepWorld = true);

  // Bumped by every change of this transform's own placement or parent, so a cache of world
  // values can tell it is stale by comparing the counts along the parent chain.
  std::uint32_t changeCount() const { return changes_; }

 private:
  friend class Entity;
  friend class World;
  friend class PhysicsWorld;
  // Leaves the parent's children, or joins them; the collider count below goes with it.
  void detachFromParent();
  void attachTo(Transform& parent);
  // Adds to the collider count of this transform and of every transform above it.
  void addCollidersBelow(std::int32_t delta);
  // Counts the change and lists the transform with its world's moved ones, once until taken.
  void changed() {
    ++changes_;
    if (movedSlot_ < 0) reportMoved();
  }
  void reportMoved();

  // The world matrix as last worked out, with what it was worked out from: this transform's
  // change count, its parent and the parent's cache version at the time.
  struct WorldCache {
    glm::mat4 matrix{1.0f};
    std::uint32_t ownChanges = 0;
    const Transform* parent = nullptr;
    std::uint32_t parentVersion = 0;
    std::uint32_t version = 0;  // bumped at every recomputation, for the caches of children
    bool valid = false;
  };
  const WorldCache& worldCache() const;

  Entity* entity_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  std::uint32_t changes_ = 0;
  std::int32_t movedSlot_ = -1;  // place in the world's list of moved transforms
  // The physics world's first record of a collider on this entity, chained through the others.
  std::int32_t firstCollider_ = -1;
  // Colliders bound on this entity and everything under it, so the physics world can skip the
  // subtrees that have none (canvas elements, effects) when they move.
  std::int32_t collidersBelow_ = 0;
  mutable WorldCache world_;
};

}  // namespace engine
