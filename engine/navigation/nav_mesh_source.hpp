#pragma once
// A piece of the world's static geometry the navigation mesh is built from: a box or a triangle
// mesh, either walked on or walked around. Read once, when the mesh is built as the world starts.
#include <glm/vec3.hpp>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"

namespace engine {

class NavGeometry;
class NavigationWorld;

enum class NavMeshShape : int {
  box = 0,   // solid: nothing inside it is walkable, only the top of a walkable one
  mesh = 1,  // a surface: its faces alone, two-sided when walkable
};

class NavMeshSource : public Component {
 public:
  NavMeshShape shape = NavMeshShape::box;
  // Obstacles are never walked on and are kept an agent radius away from; everything else is
  // walkable where it is flat enough.
  bool obstacle = false;
  glm::vec3 center{0.0f};           // box centre, in the entity's space
  glm::vec3 size{1.0f};             // box size, in the entity's space
  std::vector<glm::vec3> vertices;  // mesh, in the entity's space
  std::vector<int> triangles;       // mesh: three vertex indices per triangle

  static constexpr auto fields() {
    return std::tuple{
        field("shape", &NavMeshSource::shape),       field("obstacle", &NavMeshSource::obstacle),
        field("center", &NavMeshSource::center),     field("size", &NavMeshSource::size),
        field("vertices", &NavMeshSource::vertices), field("triangles", &NavMeshSource::triangles)};
  }

  // Adds the shape, placed where the entity is now.
  void collect(NavGeometry& geometry) const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavigationWorld;
  NavigationWorld* navigation_ = nullptr;  // while registered
};

}  // namespace engine
