// Expectations on entities of the current world and their components: authored fields, run-time
// values, unit states, the hierarchy, placement and shakes.
#include <glm/geometric.hpp>

#include "app/scenario_expectations.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/core/enums.hpp"
#include "game/units/main.hpp"

namespace island {

namespace {

engine::Json pointJson(const glm::vec3& p) {
  return {p.x, p.y, p.z};
}

// Checks a value read from a component against the step's "equals", at its optional "pointer"
// and within its optional numeric "within".
std::string checkRead(const StepArgs& step, const engine::Json& read) {
  bool nowhere = false;
  const engine::Json value = atStepPointer(step, read, nowhere);
  const double within = step.number("within", 0.0);
  if (within < 0.0) throw StepError("\"within\" must not be negative");
  const engine::Json* equals = step.find("equals");
  if (equals != nullptr && matchesJson(value, *equals, within)) return {};
  if (nowhere) return "nothing at " + step.string("pointer") + " of " + read.dump();
  return "the value is " + value.dump();
}

// Reads a field or a value of the first component of the step's type through `read`.
template <class Read>
std::string checkComponent(ScenarioSession& session, const StepArgs& step, const char* member,
                           const char* what, Read read) {
  std::string problem;
  engine::Entity* entity = stepEntity(session, step, problem);
  if (entity == nullptr) return problem;
  const std::string typeName = step.string("component");
  const std::string name = step.string(member);
  engine::Json value;
  bool found = false;
  for (const auto& c : entity->components()) {
    if (c->type().name != typeName) continue;
    if (!read(*c, name, value)) continue;
    found = true;
    break;
  }
  if (!found) return "no " + std::string(what) + " '" + name + "' of " + typeName + " there";
  return checkRead(step, value);
}

}  // namespace

namespace expectations {

std::string field(ScenarioSession& session, const StepArgs& step) {
  return checkComponent(session, step, "field", "field",
                        [](const engine::Component& c, const std::string& name, engine::Json& out) {
                          return c.type().readField != nullptr && c.type().readField(c, name, out);
                        });
}

std::string value(ScenarioSession& session, const StepArgs& step) {
  return checkComponent(session, step, "value", "value",
                        [](const engine::Component& c, const std::string& name, engine::Json& out) {
                          return c.type().readValue != nullptr && c.type().readValue(c, name, out);
                        });
}

std::string state(ScenarioSession& session, const StepArgs& step) {
  const std::string wanted = step.string("equals");
  if (!EnumFromName<TypeState>(wanted)) {
    throw StepError(
        "\"equals\" must name a unit state (idle, attack, move, disable, die, "
        "revival or Nothing), not " +
        engine::Json(wanted).dump());
  }
  std::string problem;
  engine::Entity* entity = stepEntity(session, step, problem);
  if (entity == nullptr) return problem;
  const auto* unit = entity->getComponent<BaseUnitComponent::Main>();
  if (unit == nullptr) return "'" + entity->path() + "' is not a unit";
  const std::string_view actual = ToName(unit->typeState());
  if (actual != wanted) return "the state is '" + std::string(actual) + "'";
  return {};
}

std::string entity(ScenarioSession& session, const StepArgs& step) {
  const bool wanted = step.boolean("exists", true);
  const int children = step.integer("children", -1);
  if (!wanted && step.has("children")) {
    throw StepError("\"children\" asks about an entity that \"exists\": false says is not there");
  }
  std::string problem;
  engine::Entity* found = stepEntity(session, step, problem);
  if (found == nullptr) return wanted ? problem : std::string();
  if (!wanted) return "'" + found->path() + "' exists";
  if (children >= 0 && found->childCount() != static_cast<std::size_t>(children)) {
    return "'" + found->path() + "' has " + std::to_string(found->childCount()) + " child(ren)";
  }
  return {};
}

std::string active(ScenarioSession& session, const StepArgs& step) {
  std::string problem;
  engine::Entity* entity = stepEntity(session, step, problem);
  if (entity == nullptr) return problem;
  const bool active = entity->activeInHierarchy();
  if (active != step.boolean("equals", true)) {
    return "'" + entity->path() + (active ? "' is active" : "' is inactive");
  }
  return {};
}

std::string enabled(ScenarioSession& session, const StepArgs& step) {
  std::string problem;
  engine::Entity* entity = stepEntity(session, step, problem);
  if (entity == nullptr) return problem;
  const std::string typeName = step.string("component");
  const engine::Component* component = componentNamed(*entity, typeName);
  if (component == nullptr) return "no " + typeName + " on '" + entity->path() + "'";
  if (component->enabled() != step.boolean("equals", true)) {
    return typeName + (component->enabled() ? " is enabled" : " is disabled");
  }
  return {};
}

std::string position(ScenarioSession& session, const StepArgs& step) {
  std::string problem;
  engine::Entity* entity = stepEntity(session, step, problem);
  if (entity == nullptr) return problem;
  const glm::vec3 at = entity->transform().position();
  // Relative to a captured point, "equals" is the offset from it and distances are from it.
  glm::vec3 origin{0.0f};
  std::string from;
  if (step.has("relativeTo")) {
    const std::string name = step.string("relativeTo");
    auto it = session.captures().find(name);
    if (it == session.captures().end()) {
      throw StepError("no position was captured as '" + name + "'");
    }
    origin = it->second;
    from = " (" + pointJson(at - origin).dump() + " from '" + name + "')";
  }
  const engine::Json seen = pointJson(at);
  if (!step.has("equals") && !step.has("minDistance") && !step.has("maxDistance")) {
    return "\"equals\" must be [x, y, z]; the position is " + seen.dump() + from;
  }
  if (step.has("equals")) {
    const engine::Json& equals = *step.find("equals");
    if (!equals.is_array() || equals.size() != 3) {
      return "\"equals\" must be [x, y, z]; the position is " + seen.dump() + from;
    }
    const glm::vec3 wanted = origin + step.point("equals");
    if (glm::distance(at, wanted) > static_cast<float>(step.number("within", 0.01))) {
      return "the position is " + seen.dump() + from;
    }
  }
  const float distance = glm::distance(at, origin);
  if (step.has("minDistance") && distance < static_cast<float>(step.number("minDistance", 0.0))) {
    return "the position is " + seen.dump() + from + ", " + engine::Json(distance).dump() + " away";
  }
  if (step.has("maxDistance") && distance > static_cast<float>(step.number("maxDistance", 0.0))) {
    return "the position is " + seen.dump() + from + ", " + engine::Json(distance).dump() + " away";
  }
  return {};
}

std::string shaking(ScenarioSession& session, const StepArgs& step) {
  std::string problem;
  engine::Entity* entity = stepEntity(session, step, problem);
  if (entity == nullptr) return problem;
  const auto* tweens = session.world()->findSystem<engine::TweenManager>();
  const bool shakes = tweens != nullptr && tweens->shaking(entity->transform());
  if (shakes != step.boolean("equals", true)) {
    return "'" + entity->path() + (shakes ? "' is shaking" : "' is not shaking");
  }
  return {};
}

}  // namespace expectations

}  // namespace island
