#pragma once
// The animation types content may name: the animator component and controller records.
namespace engine {

class TypeRegistry;

void registerAnimationTypes(TypeRegistry& types);

}  // namespace engine
