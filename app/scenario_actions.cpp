#include "app/scenario_actions.hpp"

namespace island {

namespace {

constexpr StepKind kActions[] = {
    {"start", actions::start, false},
    {"restart", actions::start, false},
    {"stop", actions::stop, false},
    {"writeSave", actions::writeSave, false},
    {"frames", actions::frames, true},
    {"seconds", actions::seconds, true},
    {"raise", actions::raise, true},
    {"clearData", actions::clearData, true},
    {"appPause", actions::appPause, true},
    {"appFocus", actions::appFocus, true},
    {"clearRecord", actions::clearRecord, true},
    {"stick", actions::stick, true},
    {"release", actions::release, true},
    {"tap", actions::tap, true},
    {"click", actions::click, true},
    {"toggle", actions::toggle, true},
    {"capture", actions::capture, true},
    {"place", actions::place, true},
    {"hit", actions::hit, true},
};

}  // namespace

const StepKind* findAction(std::string_view name) {
  for (const StepKind& kind : kActions) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

std::string actionNames() {
  std::string names;
  for (const StepKind& kind : kActions) {
    if (!names.empty()) names += ", ";
    names += kind.name;
  }
  return names;
}

}  // namespace island
