// Expectations on the run as a whole: the world it is in, its time scale, the files it left in
// the data folder and the vibrations it asked for.
#include <filesystem>

#include "app/scenario_expectations.hpp"
#include "engine/storage/save_folder.hpp"
#include "game/core/save_data_managar.hpp"

namespace island {

namespace {

// A step without "equals" holds for nothing.
bool equalsHolds(const StepArgs& step, const engine::Json& actual) {
  const engine::Json* equals = step.find("equals");
  // The actual value goes first, since only members named in "equals" are compared and others in
  // the actual value are ignored. Numbers must be equal, as no tolerance is passed.
  return equals != nullptr && matchesJson(actual, *equals);
}

}  // namespace

namespace expectations {

std::string world(ScenarioSession& session, const StepArgs& step) {
  const std::string actual = session.world() != nullptr ? session.world()->name() : "";
  if (!equalsHolds(step, actual)) {
    return "the world is '" + actual + "'";
  }
  return {};
}

std::string timeScale(ScenarioSession& session, const StepArgs& step) {
  const engine::Json scale = session.app()->runtime().time().timeScale();
  if (!equalsHolds(step, scale)) {
    return "the time scale is " + scale.dump();
  }
  return {};
}

std::string save(ScenarioSession& session, const StepArgs& step) {
  SaveDataManagar::Flush();  // the file is what is checked, not the save handed over
  const engine::SaveFolder folder(session.settings().dataDir / "SaveData");
  const auto content = folder.read(step.string("key"));
  // A step with "exists" ends here: its "equals" and "pointer" are not looked at, and the content
  // need not be JSON.
  if (step.has("exists")) {
    if (step.boolean("exists", true) != content.has_value()) {
      return content ? "the save file exists" : "there is no save file";
    }
    return {};
  }
  if (!content) return "there is no save file";
  // Parsing with exceptions off gives a discarded value for bad text, so a damaged file becomes an
  // ordinary failure that shows its content.
  const engine::Json whole = engine::Json::parse(*content, nullptr, false);
  if (whole.is_discarded()) return "the save file is not JSON: " + *content;
  bool nowhere = false;
  const engine::Json value = atStepPointer(step, whole, nowhere);
  // The value alone decides whether the step holds; `nowhere` only picks the message once it has
  // failed.
  if (!equalsHolds(step, value)) {
    if (nowhere) return "nothing at " + step.string("pointer") + " of " + whole.dump();
    return "the saved value is " + value.dump();
  }
  return {};
}

std::string file(ScenarioSession& session, const StepArgs& step) {
  // Saves handed over but not yet written must reach the disk before the folder is asked.
  SaveDataManagar::Flush();
  const std::filesystem::path path = session.settings().dataDir / step.string("path");
  const bool exists = std::filesystem::exists(path);
  // Without "exists" the file is expected to be there; false turns the check round.
  if (exists != step.boolean("exists", true)) {
    return path.string() + (exists ? " exists" : " does not exist");
  }
  return {};
}

std::string vibration(ScenarioSession& session, const StepArgs& step) {
  const long long count = session.vibrations();
  const int last = session.lastVibration();
  // Without "count" at least one vibration is needed, even if the step asks only for "last". A
  // "count" of 0 holds when there was none.
  const bool countHolds = step.has("count") ? count == step.integer("count", 0) : count > 0;
  // The last length means nothing before the first vibration, so "last" fails then whatever its
  // number. After vibrations of 20 and 30 ms, a "last" of 30 holds and a "last" of 20 does not.
  const bool lastHolds = !step.has("last") || (count > 0 && last == step.integer("last", 0));
  if (countHolds && lastHolds) return {};
  if (count == 0) return "no vibration was asked for";
  return std::to_string(count) + " vibration(s) were asked for, the last of " +
         std::to_string(last) + " ms";
}

}  // namespace expectations

}  // namespace island
