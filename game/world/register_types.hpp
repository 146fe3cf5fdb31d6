#pragma once
// The world types content may name: locations, fog and the tradesmen.
namespace engine {
class TypeRegistry;
}

void RegisterWorldTypes(engine::TypeRegistry& types);
