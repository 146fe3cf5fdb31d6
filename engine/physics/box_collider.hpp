#pragma once
// A box: walls, barriers, crates, flat ground. Its size is scaled per axis by the entity's world
// scale and turns with the entity.
#include "engine/physics/collider.hpp"

namespace engine {

class BoxCollider : public Collider {
 public:
  const glm::vec3& size() const { return size_; }
  void setSize(const glm::vec3& size);

  static constexpr auto fields() {
    return std::tuple_cat(Collider::fields(), std::tuple{field("size", &BoxCollider::size_)});
  }

 protected:
  ColliderShape shape() const override;

 private:
  glm::vec3 size_{1.0f};  // full edge lengths
};

}  // namespace engine
