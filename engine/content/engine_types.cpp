/*
 * Fills one type registry by handing it in turn to the physics, navigation, animation, render and
 * UI registration functions, defining no type itself.
 */
#include "engine/content/engine_types.hpp"

#include "engine/animation/register_types.hpp"
#include "engine/navigation/register_types.hpp"
#include "engine/physics/register_types.hpp"
#include "engine/render/register_types.hpp"
#include "engine/ui/register_types.hpp"

namespace engine {

void registerEngineTypes(TypeRegistry& types) {
  registerPhysicsTypes(types);
  registerNavigationTypes(types);
  registerAnimationTypes(types);
  registerRenderTypes(types);
  registerUiTypes(types);
}

}  // namespace engine
