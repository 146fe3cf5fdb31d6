#pragma once
// The world types content may name: locations and fog.
namespace engine {
class TypeRegistry;
}

void RegisterWorldTypes(engine::TypeRegistry& types);
