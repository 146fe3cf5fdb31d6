#pragma once
// Every engine type that content may name: colliders, animators, renderers, canvas elements...
namespace engine {

class TypeRegistry;

void registerEngineTypes(TypeRegistry& types);

}  // namespace engine
