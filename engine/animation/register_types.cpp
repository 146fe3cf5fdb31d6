/*
 * Enters Animator as a component type and AnimatorController as a record type in the caller's
 * registry.
 */
#include "engine/animation/register_types.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/type_registry.hpp"

namespace engine {

void registerAnimationTypes(TypeRegistry& types) {
  types.component<Animator>();
  types.record<AnimatorController>();
}

}  // namespace engine
