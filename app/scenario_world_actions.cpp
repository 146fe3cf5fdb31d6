// Actions that reach into the world: remember where an entity is, put one somewhere, and deal a
// blow to a unit.
#include "app/scenario_actions.hpp"
#include "engine/core/entity.hpp"
#include "game/units/health.hpp"
#include "game/units/main.hpp"

namespace island {

namespace actions {

std::string capture(ScenarioSession& session, const StepArgs& step) {
  const std::string name = step.string("name");
  if (name.empty()) throw StepError("\"name\" must name the position for later steps");
  std::string problem;
  engine::Entity* entity = stepEntity(session, step, problem);
  if (entity == nullptr) return problem;
  // One point per name: capturing it again replaces it.
  session.captures()[name] = entity->transform().position();
  return {};
}

std::string place(ScenarioSession& session, const StepArgs& step) {
  glm::vec3 at = step.point("at");
  if (step.has("relativeTo")) {
    const std::string name = step.string("relativeTo");
    auto it = session.captures().find(name);
    if (it == session.captures().end())
      throw StepError("no position was captured as '" + name + "'");
    at += it->second;
  }
  std::string problem;
  engine::Entity* entity = stepEntity(session, step, problem);
  if (entity == nullptr) return problem;
  entity->transform().setPosition(at);
  return {};
}

std::string hit(ScenarioSession& session, const StepArgs& step) {
  const auto damage = static_cast<float>(step.number("damage", 0.0));
  const auto critical = static_cast<float>(step.number("critical", 0.0));
  std::string problem;
  engine::Entity* entity = stepEntity(session, step, problem);
  if (entity == nullptr) return problem;
  // The health sits on the unit's entity or on one of the parts its main component lists.
  auto* health = entity->getComponent<BaseUnitComponent::Health>();
  if (health == nullptr) {
    if (auto* unit = entity->getComponent<BaseUnitComponent::Main>()) {
      health = unit->GetComponentFromItem<BaseUnitComponent::Health>();
    }
  }
  if (health == nullptr) return "'" + entity->path() + "' is not a unit with health";
  // As a blow does: the virtual of the base, so that a kind's own damage rules apply.
  health->TakeDamage(damage, critical);
  return {};
}

}  // namespace actions

}  // namespace island
