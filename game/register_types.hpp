#pragma once
// Every component and configuration record type that content may name.
#include "engine/content/type_registry.hpp"

void RegisterGameTypes(engine::TypeRegistry& types);
