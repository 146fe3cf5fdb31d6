#pragma once
// The shop types content may name: the family's panel and the accumulating shops.
namespace engine {
class TypeRegistry;
}

void RegisterShopTypes(engine::TypeRegistry& types);
