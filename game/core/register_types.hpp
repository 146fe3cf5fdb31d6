#pragma once
// The core types content may name: the managers, the canvas marker and the kept-entity marker.
namespace engine {
class TypeRegistry;
}

void RegisterCoreTypes(engine::TypeRegistry& types);
