#pragma once
// The canvas types content may name.
namespace engine {

class TypeRegistry;

void registerUiTypes(TypeRegistry& types);

}  // namespace engine
