#pragma once
// The enemies types content may name: projectiles.
namespace engine {
class TypeRegistry;
}

void RegisterEnemyTypes(engine::TypeRegistry& types);
