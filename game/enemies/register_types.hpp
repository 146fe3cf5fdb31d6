#pragma once
// The enemies types content may name: the swordsman, archer and robber kinds and the projectiles.
namespace engine {
class TypeRegistry;
}

void RegisterEnemyTypes(engine::TypeRegistry& types);
