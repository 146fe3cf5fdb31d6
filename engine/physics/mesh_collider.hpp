#pragma once
// Static triangle geometry: the island's ground and rocks. Either authored vertices and index
// triples, or, without vertices, a flat quad of planeSize (x by z) facing up, for simple worlds.
// Triangles are surfaces without an inside: rays hit either face. A mesh detects spheres, boxes and
// capsules but not other meshes.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/collider.hpp"

namespace engine {

class MeshCollider : public Collider {
 public:
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  void setMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
  const glm::vec2& planeSize() const { return planeSize_; }
  void setPlane(const glm::vec2& size);

  static constexpr auto fields() {
    return std::tuple_cat(Collider::fields(),
                          std::tuple{field("vertices", &MeshCollider::vertices_),
                                     field("indices", &MeshCollider::indices_),
                                     field("planeSize", &MeshCollider::planeSize_)});
  }

 protected:
  ColliderShape shape() const override;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<int> indices_;  // three per triangle
  glm::vec2 planeSize_{0.0f};
};

}  // namespace engine
