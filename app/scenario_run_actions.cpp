// Actions on runs of the game and their data: start, stop, frames, hub events, save files, the
// app's pause and focus, the record.
#include <tuple>
#include <type_traits>

#include "app/hub_events.hpp"
#include "app/scenario_actions.hpp"
#include "engine/storage/save_folder.hpp"
#include "game/static_events.hpp"

namespace island {

namespace {

// Reads all arguments into a tuple before raising, so an argument that cannot be read leaves the
// event unraised and its reason in `error`.
template <class... A>
bool raiseFromJson(engine::Event<A...>& event, const engine::Json& args, std::string& error) {
  // Decided for each event type at compile time, so events with arguments that cannot be read
  // still compile and get the message below. An event without arguments passes, as an empty &&
  // fold is true.
  if constexpr ((ScriptableHubArg<std::remove_cvref_t<A>> && ...)) {
    if (!args.is_array() || args.size() != sizeof...(A)) {
      error = "expected " + std::to_string(sizeof...(A)) + " argument(s) in \"args\"";
      return false;
    }
    std::tuple<std::remove_cvref_t<A>...> values;
    bool ok = true;
    std::size_t index = 0;
    std::apply(
        [&](auto&... value) {
          ((ok = ok &&
                 HubArg<std::remove_cvref_t<decltype(value)>>::read(args[index++], value, error)),
           ...);
        },
        values);
    if (!ok) return false;
    std::apply([&](auto&... value) { event.raise(value...); }, values);
    return true;
  } else {
    error = "this event's arguments cannot be written in a scenario yet";
    return false;
  }
}

}  // namespace

namespace actions {

// The session's text becomes the step's problem; the runner takes an empty one as success.
std::string start(ScenarioSession& session, const StepArgs&) {
  return session.start();
}

std::string stop(ScenarioSession& session, const StepArgs&) {
  session.stop();
  return {};
}

std::string frames(ScenarioSession& session, const StepArgs& step) {
  session.runFrames(step.integer("count", 1));
  return {};
}

std::string seconds(ScenarioSession& session, const StepArgs& step) {
  session.runSeconds(step.number("value", 0.0));
  return {};
}

std::string raise(ScenarioSession&, const StepArgs& step) {
  const std::string name = step.string("event");
  const engine::Json* args = step.find("args");
  // Stands in for a missing "args", so an event without arguments can be raised by its name alone.
  const engine::Json none = engine::Json::array();
  bool found = false;
  std::string error;
  forEachHubEvent([&](std::string_view eventName, auto& event) {
    // The walk over the events cannot be left early, so `found` makes the remaining calls do
    // nothing, and only the first event of that name is raised.
    if (found || eventName != name) return;
    found = true;
    // The returned flag is not needed here: the outcome is read from `error` after the walk.
    raiseFromJson(event, args != nullptr ? *args : none, error);
  });
  if (!found) return "there is no hub event named '" + name + "'";
  if (!error.empty()) return name + ": " + error;
  return {};
}

std::string writeSave(ScenarioSession& session, const StepArgs& step) {
  // Written while the game is stopped, as a crash or another program would leave it.
  const engine::SaveFolder folder(session.settings().dataDir / "SaveData");
  // The save() expectation reads from the same folder under the data directory, so a key written
  // here can be checked there.
  if (!folder.write(step.string("key"), step.string("text"))) {
    return "the save file could not be written";
  }
  return {};
}

std::string clearData(ScenarioSession& session, const StepArgs&) {
  session.app()->clearSavedData();
  return {};
}

std::string appPause(ScenarioSession& session, const StepArgs& step) {
  session.app()->runtime().appPause(step.boolean("paused", true));
  return {};
}

std::string appFocus(ScenarioSession& session, const StepArgs& step) {
  // Without "focused" the app loses focus, just as appPause() without "paused" pauses it: the bare
  // step is the one for leaving the app.
  session.app()->runtime().appFocus(step.boolean("focused", false));
  return {};
}

std::string clearRecord(ScenarioSession& session, const StepArgs&) {
  session.clearRecord();
  return {};
}

}  // namespace actions

}  // namespace island
