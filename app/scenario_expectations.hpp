#pragma once
// The expectations a scenario step can check ({"expect": NAME, ...}), one named handler each,
// listed in one table (scenario_expectations.cpp). docs/scenarios.md describes them.
#include <string>
#include <string_view>

#include "app/scenario_step_kind.hpp"

namespace island {

// The expectation of that name, or null.
const StepKind* findExpectation(std::string_view name);
// Every expectation's name, for messages: "world, field, ...".
std::string expectationNames();

namespace expectations {

// The run as a whole and its data (scenario_run_expectations.cpp).
std::string world(ScenarioSession& session, const StepArgs& step);
std::string timeScale(ScenarioSession& session, const StepArgs& step);
std::string save(ScenarioSession& session, const StepArgs& step);
std::string file(ScenarioSession& session, const StepArgs& step);
std::string vibration(ScenarioSession& session, const StepArgs& step);

// Entities and their components (scenario_entity_expectations.cpp).
std::string field(ScenarioSession& session, const StepArgs& step);
std::string value(ScenarioSession& session, const StepArgs& step);
std::string state(ScenarioSession& session, const StepArgs& step);
std::string entity(ScenarioSession& session, const StepArgs& step);
std::string active(ScenarioSession& session, const StepArgs& step);
std::string enabled(ScenarioSession& session, const StepArgs& step);
std::string position(ScenarioSession& session, const StepArgs& step);
std::string shaking(ScenarioSession& session, const StepArgs& step);

// What the record kept of the trace (scenario_record_expectations.cpp).
std::string counted(ScenarioSession& session, const StepArgs& step);
std::string sequence(ScenarioSession& session, const StepArgs& step);

}  // namespace expectations

}  // namespace island
