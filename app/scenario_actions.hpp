#pragma once
// The actions a scenario step can take ({"do": NAME, ...}), one named handler each, listed in one
// table (scenario_actions.cpp). docs/scenarios.md describes them.
#include <string>
#include <string_view>

#include "app/scenario_step_kind.hpp"

namespace island {

// The action of that name, or null.
const StepKind* findAction(std::string_view name);
// Every action's name, for messages: "start, restart, ...".
std::string actionNames();

namespace actions {

// Runs of the game and their data (scenario_run_actions.cpp).
std::string start(ScenarioSession& session, const StepArgs& step);
std::string stop(ScenarioSession& session, const StepArgs& step);
std::string frames(ScenarioSession& session, const StepArgs& step);
std::string seconds(ScenarioSession& session, const StepArgs& step);
std::string raise(ScenarioSession& session, const StepArgs& step);
std::string writeSave(ScenarioSession& session, const StepArgs& step);
std::string clearData(ScenarioSession& session, const StepArgs& step);
std::string appPause(ScenarioSession& session, const StepArgs& step);
std::string appFocus(ScenarioSession& session, const StepArgs& step);
std::string clearRecord(ScenarioSession& session, const StepArgs& step);

// A finger on the screen (scenario_pointer_actions.cpp).
std::string stick(ScenarioSession& session, const StepArgs& step);
std::string release(ScenarioSession& session, const StepArgs& step);
std::string tap(ScenarioSession& session, const StepArgs& step);
std::string click(ScenarioSession& session, const StepArgs& step);
std::string toggle(ScenarioSession& session, const StepArgs& step);

// Reaching into the world (scenario_world_actions.cpp).
std::string capture(ScenarioSession& session, const StepArgs& step);
std::string place(ScenarioSession& session, const StepArgs& step);
std::string hit(ScenarioSession& session, const StepArgs& step);

}  // namespace actions

}  // namespace island
