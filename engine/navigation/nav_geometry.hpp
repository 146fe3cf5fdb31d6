#pragma once
// The world's walkable static geometry in world space, as the mesh build reads it: triangles with
// a walkable or obstacle flag, and the solid insides of boxes. Collected on the main thread and
// handed whole to the build, which may run on a worker.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/navigation/nav_mesh_settings.hpp"

namespace engine {

enum class NavArea : std::uint8_t {
  walkable = 0,  // faces gentle enough to stand on are walked on
  obstacle = 1,  // never walked on, and kept an agent radius away from
};

// The inside of a box, as a vertical prism (convex outline on the ground plane, height range):
// never walkable, since the hollow of a box would otherwise read as floor. An obstacle is solid
// from its base (and the floor it stands on) to its top; a walkable box keeps its top face.
struct NavSolid {
  std::vector<glm::vec2> outline;  // x, z, in hull order
  float minY = 0.0f;
  float maxY = 0.0f;  // for a walkable box, the lowest corner of its top face
  NavArea area = NavArea::obstacle;
};

class NavGeometry {
 public:
  // `localToWorld` places the vertices; `indices` holds three per triangle. Walkable triangles are
  // two-sided (either winding stands). Indices out of range drop their triangle.
  void addTriangles(const glm::mat4& localToWorld, std::span<const glm::vec3> vertices,
                    std::span<const int> indices, NavArea area);
  // A solid box of `size` centred at `center`, both in the local space of `localToWorld`.
  void addBox(const glm::mat4& localToWorld, glm::vec3 center, glm::vec3 size, NavArea area);

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<NavArea>& areas() const { return areas_; }  // one per triangle
  const std::vector<NavSolid>& solids() const { return solids_; }
  std::size_t triangleCount() const { return areas_.size(); }
  bool empty() const { return areas_.empty(); }

  // Bounds of every vertex; meaningless while empty.
  glm::vec3 boundsMin() const { return boundsMin_; }
  glm::vec3 boundsMax() const { return boundsMax_; }

  // Identifies geometry and settings together, so a cached or shipped mesh is reused only for the
  // input it was built from. Positions count to a tenth of a millimetre, so that every machine
  // gets the same key for the same authored world.
  std::uint64_t hash(const NavMeshSettings& settings) const;

 private:
  int addVertex(glm::vec3 v);

  std::vector<glm::vec3> vertices_;
  std::vector<int> indices_;
  std::vector<NavArea> areas_;
  std::vector<NavSolid> solids_;
  glm::vec3 boundsMin_{0.0f};
  glm::vec3 boundsMax_{0.0f};
};

// Convex hull of points on the ground plane (x, z), in order around it.
std::vector<glm::vec2> convexOutline(std::vector<glm::vec2> points);

}  // namespace engine
