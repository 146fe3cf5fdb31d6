#pragma once
// The character controller of the hero and the princess: a capsule moved by the game's own
// displacement (gravity included; there is none built in), sliding along solid colliders and
// passing through triggers. The capsule keeps the world's axes whatever the entity's rotation:
// upright unless it is told to lie along x or z. It keeps no position of its own: every move
// starts from the entity's world position at that moment, so a direct placement sticks and a
// parented capsule rides its parent. It is a collider like any other, so it enters trigger
// volumes.
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_shape.hpp"

namespace engine {

class CapsuleMover : public Collider {
 public:
  // Moves the entity by up to `displacement` (world units), sliding along what it meets. Does
  // nothing while the mover is disabled or its entity inactive.
  void move(const glm::vec3& displacement);
  // Whether the last move touched ground: a surface no steeper than the slope limit.
  bool isGrounded() const { return grounded_; }

  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }  // end to end, caps included
  void setHeight(float height);
  CapsuleAxis axis() const { return axis_; }
  void setAxis(CapsuleAxis axis);
  float skinWidth() const { return skinWidth_; }
  void setSkinWidth(float width) { skinWidth_ = width; }

  static constexpr auto fields() {
    return std::tuple_cat(
        Collider::fields(),
        std::tuple{field("radius", &CapsuleMover::radius_), field("height", &CapsuleMover::height_),
                   field("axis", &CapsuleMover::axis_),
                   field("skinWidth", &CapsuleMover::skinWidth_),
                   field("slopeLimit", &CapsuleMover::slopeLimit_)});
  }

 protected:
  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleAxis axis_ = CapsuleAxis::y;
  float skinWidth_ = 0.01f;   // gap kept to surfaces, so the next sweep does not start inside them
  float slopeLimit_ = 45.0f;  // degrees from flat that still count as ground
  bool grounded_ = false;
};

}  // namespace engine
