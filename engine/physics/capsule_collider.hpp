#pragma once
// A capsule standing along the entity's local y: units, posts, tree trunks. The radius is scaled by
// the larger of the entity's x and z scale, the height by its y scale.
#include "engine/physics/collider.hpp"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  // End to end, caps included; never less than the diameter.
  float height() const { return height_; }
  void setHeight(float height);

  static constexpr auto fields() {
    return std::tuple_cat(Collider::fields(),
                          std::tuple{field("radius", &CapsuleCollider::radius_),
                                     field("height", &CapsuleCollider::height_)});
  }

 protected:
  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace engine
