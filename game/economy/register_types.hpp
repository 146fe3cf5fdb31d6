#pragma once
// The economy types content may name: resources, debris and rare crystals.
namespace engine {
class TypeRegistry;
}

void RegisterEconomyTypes(engine::TypeRegistry& types);
