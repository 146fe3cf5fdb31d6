#pragma once
// How the navigation mesh is voxelised and which agent it is cut for. One set per world, authored
// on its NavMeshSurface.
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"

namespace engine {

struct NavMeshSettings {
  float cellSize = 0.25f;    // metres across one voxel; half the agent radius keeps corners tight
  float cellHeight = 0.2f;   // metres of one voxel step in height
  float agentRadius = 0.5f;  // metres kept clear of walls and obstacles
  float agentHeight = 2.0f;  // metres of head room a walkable cell needs
  float maxSlope = 45.0f;    // degrees; steeper faces are not walkable
  float stepHeight = 0.4f;   // metres an agent climbs without a ramp

  static constexpr auto fields() {
    return std::tuple{field("cellSize", &NavMeshSettings::cellSize),
                      field("cellHeight", &NavMeshSettings::cellHeight),
                      field("agentRadius", &NavMeshSettings::agentRadius),
                      field("agentHeight", &NavMeshSettings::agentHeight),
                      field("maxSlope", &NavMeshSettings::maxSlope),
                      field("stepHeight", &NavMeshSettings::stepHeight)};
  }
};

// The settings with every value the build cannot use replaced by its default; each replacement
// is described in `problems`.
NavMeshSettings sanitised(const NavMeshSettings& settings, std::vector<std::string>& problems);

}  // namespace engine
