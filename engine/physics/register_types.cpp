/*
 * Enters the collider components, the mover and the settings into the caller's registry as
 * components, and the layer matrix as a record.
 */
#include "engine/physics/register_types.hpp"

#include "engine/content/type_registry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/capsule_mover.hpp"
#include "engine/physics/layer_contact_matrix.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics_settings.hpp"
#include "engine/physics/sphere_collider.hpp"

namespace engine {

void registerPhysicsTypes(TypeRegistry& types) {
  types.component<SphereCollider>();
  types.component<BoxCollider>();
  types.component<CapsuleCollider>();
  types.component<MeshCollider>();
  types.component<CapsuleMover>();
  types.component<PhysicsSettings>();
  // PhysicsWorld::setContactMatrix keeps a plain pointer to the matrix, so it has to outlive the
  // world.
  types.record<LayerContactMatrix>();
}

}  // namespace engine
