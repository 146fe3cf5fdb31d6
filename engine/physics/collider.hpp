#pragma once
// Base of the components that take part in collision: trigger volumes, solid obstacles, the
// ground, the capsule mover. A collider is in the physics world while it is enabled and its entity
// is active; otherwise it takes part in nothing (queries, contacts, sweeps). Its layer is its
// entity's layer.
#include <cstdint>
#include <tuple>

#include <glm/vec3.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/collider_shape.hpp"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
 public:
  // A trigger reports overlaps (to both sides) and never blocks a capsule mover.
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  // Offset of the shape from the entity, in the entity's local space.
  const glm::vec3& center() const { return center_; }
  void setCenter(const glm::vec3& center);
  int layer() const;
  // Order of creation among the colliders of the world (from 1), which fixes the order of query
  // results and of trigger callbacks. Counted at the creation hook: a collider made on an
  // inactive entity counts from its first activation, one kept from the previous world counts
  // anew after this world's own. 0 before that.
  std::uint64_t creationId() const { return creationId_; }

  static constexpr auto fields() {
    return std::tuple{field("isTrigger", &Collider::isTrigger_),
                      field("center", &Collider::center_)};
  }

 protected:
  virtual ColliderShape shape() const = 0;
  // A subclass calls this after changing a dimension, so the world rebuilds the shape at once.
  void shapeChanged();
  PhysicsWorld* physicsWorld() const { return physics_; }

  void onCreate() final;
  void onEnable() final;
  void onDisable() final;
  void onDestroy() final;

 private:
  friend class PhysicsWorld;

  PhysicsWorld& physics();

  glm::vec3 center_{0.0f};
  bool isTrigger_ = false;
  PhysicsWorld* physics_ = nullptr;  // null before creation and after the world's teardown
  std::int32_t body_ = -1;           // the world's record of this collider
  std::uint32_t shapeRevision_ = 0;  // bumped by every change of geometry
  std::uint64_t creationId_ = 0;
};

}  // namespace engine
