#pragma once
// The navigation's content-visible types.
namespace engine {

class TypeRegistry;

void registerNavigationTypes(TypeRegistry& registry);

}  // namespace engine
