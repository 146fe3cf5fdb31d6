#include "engine/navigation/nav_mesh_surface.hpp"

#include "engine/core/world.hpp"
#include "engine/navigation/navigation_world.hpp"

namespace engine {

void NavMeshSurface::onEnable() {
  world().system<NavigationWorld>().setSurface(*this);
}

// By the first frame every source of the world's start has registered.
void NavMeshSurface::onStart() {
  if (navigation_ != nullptr) navigation_->startBuild();
}

void NavMeshSurface::onDisable() {
  if (navigation_ != nullptr) navigation_->clearSurface(*this);
}

}  // namespace engine
