#pragma once
// Makes the render, audio and spline types nameable from content.
namespace engine {

class TypeRegistry;

void registerRenderTypes(TypeRegistry& types);

}  // namespace engine
