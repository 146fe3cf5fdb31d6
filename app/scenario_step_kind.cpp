/*
 * Looks up what a step's handler acts on: an entity by its path in the current world, and a
 * component by its type name.
 */
#include "app/scenario_step_kind.hpp"

#include "engine/core/world.hpp"

namespace island {

engine::Entity* stepEntity(ScenarioSession& session, const StepArgs& step, std::string& problem) {
  const std::string path = step.string("entity");
  engine::World* world = session.world();
  engine::Entity* entity = world != nullptr ? world->findEntity(path) : nullptr;
  // Having no world at all gives the same message as a wrong path.
  if (entity == nullptr) problem = "no entity '" + path + "'";
  return entity;
}

engine::Component* componentNamed(const engine::Entity& entity, std::string_view typeName) {
  for (const auto& c : entity.components()) {
    if (c->type().name == typeName) return c.get();
  }
  return nullptr;
}

}  // namespace island
