/*
 * Hands one component's shape to the geometry being gathered and keeps the component registered
 * with its world's navigation while enabled.
 */
#include "engine/navigation/nav_mesh_source.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/nav_geometry.hpp"
#include "engine/navigation/navigation_world.hpp"

namespace engine {

void NavMeshSource::collect(NavGeometry& geometry) const {
  const glm::mat4 placement = transform().localToWorld();
  const NavArea area = obstacle ? NavArea::obstacle : NavArea::walkable;
  if (shape == NavMeshShape::box) {
    geometry.addBox(placement, center, size, area);
  } else {
    geometry.addTriangles(placement, vertices, triangles, area);
  }
}

void NavMeshSource::onEnable() {
  world().system<NavigationWorld>().addSource(*this);
}

void NavMeshSource::onDisable() {
  // Null once the navigation has been torn down and has let go of its sources; there is nothing to
  // leave then.
  if (navigation_ != nullptr) navigation_->removeSource(*this);
}

}  // namespace engine
