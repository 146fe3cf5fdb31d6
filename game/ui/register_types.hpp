#pragma once
// The ui types content may name: the HUD and the level-up choice.
namespace engine {
class TypeRegistry;
}

void RegisterUITypes(engine::TypeRegistry& types);
