#pragma once
// The level types content may name: start-up and level progression.
namespace engine {
class TypeRegistry;
}

void RegisterLevelTypes(engine::TypeRegistry& types);
