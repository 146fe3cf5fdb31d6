#pragma once
// The quest types content may name: the chain and its task lists.
namespace engine {
class TypeRegistry;
}

void RegisterQuestTypes(engine::TypeRegistry& types);
