#pragma once
// A ball: detection zones, pickups, projectiles. The radius is scaled by the largest axis of the
// entity's world scale.
#include "engine/physics/collider.hpp"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);

  static constexpr auto fields() {
    return std::tuple_cat(Collider::fields(),
                          std::tuple{field("radius", &SphereCollider::radius_)});
  }

 protected:
  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
