#pragma once
// A capsule along one of the entity's local axes, y unless told otherwise: units, posts, tree
// trunks, logs. The radius is scaled by the larger of the entity's scales across that axis, the
// height by its scale along it.
#include "engine/physics/collider.hpp"
#include "engine/physics/collider_shape.hpp"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  // End to end, caps included; never less than the diameter.
  float height() const { return height_; }
  void setHeight(float height);
  CapsuleAxis axis() const { return axis_; }
  void setAxis(CapsuleAxis axis);

  static constexpr auto fields() {
    return std::tuple_cat(Collider::fields(), std::tuple{field("radius", &CapsuleCollider::radius_),
                                                         field("height", &CapsuleCollider::height_),
                                                         field("axis", &CapsuleCollider::axis_)});
  }

 protected:
  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleAxis axis_ = CapsuleAxis::y;
};

}  // namespace engine
