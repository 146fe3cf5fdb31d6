#include "app/scenario_expectations.hpp"

namespace island {

namespace {

// What the record kept and the data folder hold stay to be checked once a run has stopped.
constexpr StepKind kExpectations[] = {
    // The run as a whole and its data.
    {"world", expectations::world, true},
    {"timeScale", expectations::timeScale, true},
    {"save", expectations::save, false},
    {"file", expectations::file, false},
    {"vibration", expectations::vibration, false},
    // Entities and their components.
    {"field", expectations::field, true},
    {"value", expectations::value, true},
    {"state", expectations::state, true},
    {"entity", expectations::entity, true},
    {"active", expectations::active, true},
    {"enabled", expectations::enabled, true},
    {"position", expectations::position, true},
    {"shaking", expectations::shaking, true},
    // What the record kept of the trace.
    {"hub", expectations::counted, false},
    {"analytics", expectations::counted, false},
    {"report", expectations::counted, false},
    {"saved", expectations::counted, false},
    {"sequence", expectations::sequence, false},
};

}  // namespace

const StepKind* findExpectation(std::string_view name) {
  for (const StepKind& kind : kExpectations) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

std::string expectationNames() {
  std::string names;
  for (const StepKind& kind : kExpectations) {
    if (!names.empty()) names += ", ";
    names += kind.name;
  }
  return names;
}

}  // namespace island
