#pragma once
// Every engine type that content may name: colliders, animators, renderers, canvas elements...
#include "engine/content/type_registry.hpp"

namespace engine {

void registerEngineTypes(TypeRegistry& types);

}  // namespace engine
