#pragma once
// The pools types content may name: the pools and their pooled pieces.
namespace engine {
class TypeRegistry;
}

void RegisterPoolTypes(engine::TypeRegistry& types);
