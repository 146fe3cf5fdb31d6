#pragma once
// The camera types content may name: the camera unit.
namespace engine {
class TypeRegistry;
}

void RegisterCameraTypes(engine::TypeRegistry& types);
