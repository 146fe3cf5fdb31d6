#pragma once
// The small archipelago the navigation tests walk on: a 40 x 40 main island cut by a wall, with a
// separate 10 x 10 islet beyond the water to the east.
#include <glm/vec3.hpp>

#include "engine/content/component_type_maker.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/nav_mesh_source.hpp"
#include "engine/navigation/nav_mesh_surface.hpp"
#include "engine/navigation/navigation_world.hpp"

namespace engine::test_support {

// The agents' tests step in frames of this length, and accept a path that starts or ends this far
// off the point asked for, since the mesh is voxelised.
inline constexpr float kStep = 0.05f;
inline constexpr float kMeshSlack = 0.3f;

struct TestIsland {
  // The wall stands across the middle of the main island: x in [-1, 1], z in [-8, 8].
  static constexpr float kWallHalfWidth = 1.0f;
  static constexpr float kWallHalfLength = 8.0f;
  static constexpr glm::vec3 kWest{-10.0f, 0.0f, 0.0f};
  static constexpr glm::vec3 kEast{10.0f, 0.0f, 0.0f};
  static constexpr glm::vec3 kIslet{40.0f, 0.0f, 0.0f};  // centre of the islet
};

inline NavMeshSource& addBoxSource(World& world, const char* name, glm::vec3 position,
                                   glm::vec3 size, bool obstacle) {
  Entity& entity = world.createEntity(name);
  entity.transform().setLocalPosition(position);
  auto& source = entity.addComponent<NavMeshSource>();
  source.size = size;
  source.obstacle = obstacle;
  return source;
}

// Ground tops are at y = 0. No cache: tests must not write to the user's data folder.
inline NavMeshSurface& buildTestIsland(World& world, bool withWall = true) {
  world.system<NavigationWorld>().setCacheFolder({});
  auto& surface = world.createEntity("Navigation").addComponent<NavMeshSurface>();
  addBoxSource(world, "Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}, false);
  addBoxSource(world, "Islet", {TestIsland::kIslet.x, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, false);
  if (withWall) {
    addBoxSource(world, "Wall", {0.0f, 1.5f, 0.0f},
                 {2.0f * TestIsland::kWallHalfWidth, 3.0f, 2.0f * TestIsland::kWallHalfLength},
                 true);
  }
  return surface;
}

}  // namespace engine::test_support
