#pragma once
// The player types content may name: the hero, his outfit and boosts.
namespace engine {
class TypeRegistry;
}

void RegisterPlayerTypes(engine::TypeRegistry& types);
