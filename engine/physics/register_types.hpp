#pragma once
// The physics types content may name.
namespace engine {

class TypeRegistry;

void registerPhysicsTypes(TypeRegistry& types);

}  // namespace engine
