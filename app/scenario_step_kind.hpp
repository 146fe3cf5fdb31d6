#pragma once
// One kind of scenario step (an action or an expectation): its name in the file and the handler
// that plays or checks it. A handler returns what went wrong (what it saw), or empty; a step
// written wrongly throws StepError from the handler.
#include <string>
#include <string_view>

#include "app/scenario_session.hpp"
#include "app/scenario_step.hpp"

namespace island {

using StepHandler = std::string (*)(ScenarioSession& session, const StepArgs& step);

struct StepKind {
  std::string_view name;
  StepHandler handler;
  bool needsGame;  // refused before the first start and after a stop
};

// The entity at the step's "entity" path in the current world, or null with `problem` saying so.
engine::Entity* stepEntity(ScenarioSession& session, const StepArgs& step, std::string& problem);
// The first component on the entity whose type has that name, or null.
engine::Component* componentNamed(const engine::Entity& entity, std::string_view typeName);

}  // namespace island
