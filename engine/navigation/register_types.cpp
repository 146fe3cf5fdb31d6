/*
 * Adds the surface, source and agent components to the caller's type registry, which is used only
 * during the call and not kept.
 */
#include "engine/navigation/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/navigation/nav_mesh_source.hpp"
#include "engine/navigation/nav_mesh_surface.hpp"

namespace engine {

void registerNavigationTypes(TypeRegistry& registry) {
  registry.component<NavMeshSurface>();
  registry.component<NavMeshSource>();
  registry.component<NavMeshAgent>();
}

}  // namespace engine
