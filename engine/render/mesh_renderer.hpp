#pragma once
// Draws a procedural shape of the given size with a material's colours. material() is the
// world's copy shared with every renderer naming the same record; instanceMaterial() gives this
// renderer its own copy on first call, so changing that affects only this object.
#include <optional>
#include <tuple>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/placement_key.hpp"
#include "engine/render/material.hpp"
#include "engine/render/material_instance.hpp"

namespace engine {

enum class MeshShape : int { box = 0, sphere = 1, cylinder = 2, cone = 3, capsule = 4, plane = 5 };

class MeshRenderer : public Component {
 public:
  MeshShape shape() const { return shape_; }
  void setShape(MeshShape shape) { shape_ = shape; }
  // Full extents in local units (a sphere of size 1 has radius 0.5).
  const glm::vec3& size() const { return size_; }
  void setSize(const glm::vec3& size) {
    size_ = size;
    placedBy_ = {};
  }

  const Material* materialRecord() const { return material_; }
  // Names another record and drops this renderer's own copy, if it had one.
  void setMaterial(const Material* record);

  MaterialInstance& material();
  // Copies the shared material as it is at the first call; later calls return the same copy.
  MaterialInstance& instanceMaterial();
  bool hasInstanceMaterial() const { return instance_.has_value(); }
  // What the front end draws with: the own copy once there is one, the shared one before.
  MaterialInstance& drawnMaterial() { return instance_ ? *instance_ : material(); }

  // Where the mesh is in the world, kept from frame to frame for the front end.
  struct Placement {
    glm::mat4 model{1.0f};
    glm::vec3 centre{0.0f};
    float radius = 0.0f;  // of a sphere holding the placed mesh
  };
  // Brings placement() up to date and says whether that took work: only when this transform or
  // one above it changed (placed, turned, scaled, re-parented) or the size did since the last call.
  bool refreshPlacement();
  const Placement& placement() const { return placement_; }

  static constexpr auto fields() {
    return std::tuple{field("shape", &MeshRenderer::shape_), field("size", &MeshRenderer::size_),
                      field("material", &MeshRenderer::material_)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  MeshShape shape_ = MeshShape::box;
  glm::vec3 size_{1.0f};
  const Material* material_ = nullptr;
  std::optional<MaterialInstance> instance_;
  Placement placement_;
  // Deep enough for the trees' crowns under a group in a world; deeper ones are rebuilt each time.
  PlacementKey<8> placedBy_;
};

}  // namespace engine
