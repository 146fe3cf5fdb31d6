#pragma once
// Every component and configuration record type that content may name: the engine's, each game
// subsystem's, and the world installer.
namespace engine {
class TypeRegistry;
}

void RegisterGameTypes(engine::TypeRegistry& types);
