#include "engine/physics/physics_settings.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

void PhysicsSettings::onEnable() {
  PhysicsWorld& physics = world().system<PhysicsWorld>();
  if (physics.contactMatrix() != nullptr && physics.contactMatrix() != layerContacts) {
    log::warn(
        "{}: another physics settings component already chose the layer contacts; this one "
        "replaces it",
        describe());
  }
  physics.setContactMatrix(layerContacts);
}

void PhysicsSettings::onDisable() {
  // Found, not made: forgetting the setting is no reason to start a physics service.
  PhysicsWorld* physics = world().findSystem<PhysicsWorld>();
  if (physics != nullptr && physics->contactMatrix() == layerContacts) {
    physics->setContactMatrix(nullptr);
  }
}

}  // namespace engine
