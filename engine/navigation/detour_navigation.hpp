#pragma once
// The real navigation: Detour answers over a mesh Recast built (or the cache kept).
#include <memory>
#include <string>

#include "engine/navigation/nav_mesh_data.hpp"
#include "engine/navigation/nav_mesh_settings.hpp"
#include "engine/navigation/path_finder.hpp"

namespace engine {

class DetourNavigation : public PathFinder {
 public:
  // Null with `error` filled when Detour refuses the data.
  static std::unique_ptr<DetourNavigation> create(const NavMeshData& mesh,
                                                  const NavMeshSettings& settings,
                                                  std::string& error);
  ~DetourNavigation() override;

  // Start and target are matched to the nearest polygon within two metres across and an agent
  // height up or down; beyond that the status is none.
  bool findPath(glm::vec3 from, glm::vec3 to, NavPath& out) override;
  bool samplePosition(glm::vec3 point, float maxDistance, glm::vec3& hit) override;

  int polygonCount() const;

 private:
  struct Detour;
  explicit DetourNavigation(std::unique_ptr<Detour> detour);
  std::unique_ptr<Detour> detour_;
};

}  // namespace engine
