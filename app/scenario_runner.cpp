#include "app/scenario_runner.hpp"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include <glm/geometric.hpp>

#include "app/content_for_run.hpp"
#include "app/hub_events.hpp"
#include "app/trace_file.hpp"
#include "engine/core/error_policy.hpp"
#include "engine/core/world.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/storage/save_folder.hpp"
#include "engine/ui/canvas_input.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/toggle.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/run_state.hpp"
#include "game/static_events.hpp"

namespace island {

namespace {

std::string text(const engine::Json& json) {
  return json.dump();
}

const engine::Json* member(const engine::Json& step, const char* name) {
  auto it = step.find(name);
  return it == step.end() ? nullptr : &*it;
}

template <class... A>
bool raiseFromJson(engine::Event<A...>& event, const engine::Json& args, std::string& error) {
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

ScenarioRunner::ScenarioRunner(AppSettings settings, float dt, TraceWriter::Sink alsoTrace)
    : settings_(std::move(settings)), dt_(dt), alsoTrace_(std::move(alsoTrace)) {}

ScenarioRunner::~ScenarioRunner() {
  trace_.reset();
  app_.reset();
}

std::string ScenarioRunner::startRun() {
  heldPointer_.reset();
  trace_.reset();
  app_.reset();
  // A new run of the app forgets what lived for the last one only.
  ResetRunState();
  app_ = std::make_unique<GameApp>(settings_);
  app_->loadContent();
  trace_ = std::make_unique<TraceWriter>(*app_, [this](const engine::Json& line) {
    record_.add(line);
    if (alsoTrace_) alsoTrace_(line);
  });
  app_->start();
  if (!app_->content().hasWorld(settings_.startWorld)) {
    return "there is no world '" + settings_.startWorld + "' to start in";
  }
  return {};
}

ScenarioResult ScenarioRunner::run(const engine::Json& scenario) {
  ScenarioResult result;
  const engine::Json* steps = scenario.is_object() ? member(scenario, "steps") : nullptr;
  if (steps == nullptr || !steps->is_array()) {
    result.failures.push_back("a scenario is an object with a \"steps\" array");
    return result;
  }
  // The record keeps only what the expectations will ask, so it learns that first.
  for (const engine::Json& step : *steps) {
    if (!step.is_object()) continue;
    if (step.contains("expect")) record_.watch(step);
    if (const engine::Json* condition = member(step, "until")) record_.watch(*condition);
  }
  if (scenario.value("freshData", false)) {
    std::error_code ec;
    std::filesystem::remove_all(settings_.dataDir, ec);
  }
  for (std::size_t i = 0; i < steps->size(); ++i) {
    step((*steps)[i], i, result);
    ++result.stepsRun;
  }
  return result;
}

void ScenarioRunner::step(const engine::Json& step, std::size_t index, ScenarioResult& result) {
  const std::string where = "step " + std::to_string(index + 1);
  auto fail = [&](const std::string& what) { result.failures.push_back(where + ": " + what); };
  if (!step.is_object()) return fail("a step is an object");
  if (step.contains("expect")) return expect(step, where, result);
  if (step.contains("until")) return runUntil(step, where, result);
  const std::string action = step.value("do", "");
  if (action == "start" || action == "restart") {
    if (const std::string problem = startRun(); !problem.empty()) fail(problem);
    return;
  }
  if (action == "stop") {
    trace_.reset();
    app_.reset();
    return;
  }
  if (action == "writeSave") {
    // Written while the game is stopped, as a crash or another program would leave it.
    const engine::SaveFolder folder(settings_.dataDir / "SaveData");
    if (!folder.write(step.value("key", ""), step.value("text", ""))) {
      fail("the save file could not be written");
    }
    return;
  }
  if (app_ == nullptr) return fail("\"" + action + "\" before the game was started");
  if (action == "frames") {
    app_->runFrames(step.value("count", 1), dt_);
  } else if (action == "seconds") {
    const double seconds = step.value("value", 0.0);
    app_->runFrames(static_cast<int>(std::ceil(seconds / dt_ - 1e-9)), dt_);
  } else if (action == "raise") {
    const std::string name = step.value("event", "");
    bool found = false;
    std::string error;
    forEachHubEvent([&](std::string_view eventName, auto& event) {
      if (found || eventName != name) return;
      found = true;
      raiseFromJson(event, step.value("args", engine::Json::array()), error);
    });
    if (!found) return fail("there is no hub event named '" + name + "'");
    if (!error.empty()) return fail(name + ": " + error);
  } else if (action == "stick" || action == "tap" || action == "click" || action == "toggle" ||
             action == "release") {
    if (const std::string problem = pointerStep(action, step); !problem.empty()) fail(problem);
  } else if (action == "clearData") {
    app_->clearSavedData();
  } else if (action == "appPause") {
    app_->runtime().appPause(step.value("paused", true));
  } else if (action == "appFocus") {
    app_->runtime().appFocus(step.value("focused", false));
  } else if (action == "clearRecord") {
    record_.clear();
  } else {
    fail("unknown step \"" + action + "\"");
  }
}

// Pointer steps go through the canvas input like a finger would, so shades block them.
std::string ScenarioRunner::pointerStep(const std::string& action, const engine::Json& step) {
  engine::World* world = app_->world();
  if (world == nullptr) return "there is no world";
  auto& input = world->system<engine::CanvasInput>();
  const glm::vec2 screen = world->system<engine::CanvasSystem>().screenSize();
  auto runFor = [&] {
    if (step.contains("seconds")) {
      app_->runFrames(static_cast<int>(std::ceil(step.value("seconds", 0.0) / dt_ - 1e-9)), dt_);
    } else {
      app_->runFrames(step.value("frames", 1), dt_);
    }
  };
  if (action == "stick") {
    engine::FloatingJoystick* stick = world->findFirst<engine::FloatingJoystick>();
    if (stick == nullptr) return "there is no active joystick";
    const glm::vec2 centre = stick->area(screen).centre();
    const glm::vec2 offset{step.value("x", 0.0f), step.value("y", 0.0f)};
    input.pointerDown(0, centre);
    app_->frame(dt_);
    input.pointerMove(0, centre + offset * stick->handleRangePixels());
    runFor();
    heldPointer_ = centre + offset * stick->handleRangePixels();
    if (step.value("release", true)) return pointerStep("release", step);
    return {};
  }
  if (action == "release") {
    if (!heldPointer_) return "no finger is down";
    input.pointerUp(0, *heldPointer_);
    heldPointer_.reset();
    app_->frame(dt_);
    return {};
  }
  if (action == "tap") {
    input.tap({step.value("x", 0.0f), step.value("y", 0.0f)});
    app_->frame(dt_);
    return {};
  }
  engine::Entity* entity = world->findEntity(step.value("entity", ""));
  if (entity == nullptr) return "no entity '" + step.value("entity", "") + "'";
  auto* rect = entity->getComponent<engine::RectTransform>();
  if (rect == nullptr) return "'" + entity->path() + "' is not on a canvas";
  if (action == "toggle") {
    auto* toggle = entity->getComponent<engine::Toggle>();
    if (toggle == nullptr) return "'" + entity->path() + "' has no toggle";
    if (toggle->isOn() == step.value("on", true)) return {};
  }
  world->system<engine::CanvasSystem>().layout();
  input.tap(rect->screenRect().centre());
  app_->frame(dt_);
  return {};
}

void ScenarioRunner::expect(const engine::Json& step, const std::string& where,
                            ScenarioResult& result) {
  if (std::string problem = check(step); !problem.empty()) {
    result.failures.push_back(where + " (" + step.value("expect", "") + "): " + problem);
  }
}

void ScenarioRunner::runUntil(const engine::Json& step, const std::string& where,
                              ScenarioResult& result) {
  const engine::Json* condition = member(step, "until");
  if (condition == nullptr || !condition->is_object() || !condition->contains("expect")) {
    result.failures.push_back(where + ": \"until\" needs an expectation object");
    return;
  }
  const double limit = step.value("seconds", 10.0);
  const int maxFrames = static_cast<int>(std::ceil(limit / dt_ - 1e-9));
  std::string problem = check(*condition);
  for (int frame = 0; !problem.empty() && frame < maxFrames && app_ != nullptr; ++frame) {
    app_->frame(dt_);
    problem = check(*condition);
  }
  if (!problem.empty()) {
    result.failures.push_back(where + " (until " + condition->value("expect", "") + ", " +
                              engine::Json(limit).dump() + " s): " + problem);
  }
}

std::string ScenarioRunner::check(const engine::Json& step) {
  const std::string kind = step.value("expect", "");
  std::string problem;
  auto fail = [&](const std::string& what) { return problem = what; };
  if (app_ == nullptr && kind != "file" && kind != "save") return "the game was not started";
  const engine::Json* equals = member(step, "equals");

  if (kind == "world") {
    const std::string actual = app_->world() != nullptr ? app_->world()->name() : "";
    if (equals == nullptr || !matchesJson(actual, *equals)) {
      fail("the world is '" + actual + "'");
    }
  } else if (kind == "field") {
    engine::World* world = app_->world();
    engine::Entity* entity =
        world != nullptr ? world->findEntity(step.value("entity", "")) : nullptr;
    if (entity == nullptr) return fail("no entity '" + step.value("entity", "") + "'");
    const std::string typeName = step.value("component", "");
    const std::string field = step.value("field", "");
    engine::Json value;
    bool found = false;
    for (const auto& c : entity->components()) {
      if (c->type().name != typeName || c->type().readField == nullptr) continue;
      found = c->type().readField(*c, field, value);
      break;
    }
    if (!found) return fail("no field '" + field + "' of " + typeName + " there");
    const std::string pointer = step.value("pointer", "");
    if (!pointer.empty()) value = value.value(engine::Json::json_pointer(pointer), engine::Json());
    if (equals == nullptr || !matchesJson(value, *equals)) fail("the value is " + text(value));
  } else if (kind == "save") {
    SaveDataManagar::Flush();  // the file is what is checked, not the save handed over
    const engine::SaveFolder folder(settings_.dataDir / "SaveData");
    const auto content = folder.read(step.value("key", ""));
    if (const engine::Json* exists = member(step, "exists")) {
      if (exists->get<bool>() != content.has_value()) {
        fail(content ? "the save file exists" : "there is no save file");
      }
      return problem;
    }
    if (!content) return fail("there is no save file");
    engine::Json value = engine::Json::parse(*content, nullptr, false);
    const std::string pointer = step.value("pointer", "");
    if (!pointer.empty()) value = value.value(engine::Json::json_pointer(pointer), engine::Json());
    if (equals == nullptr || !matchesJson(value, *equals)) {
      fail("the saved value is " + text(value));
    }
  } else if (kind == "analytics" || kind == "hub" || kind == "report" || kind == "saved") {
    // Each kind counts traced lines by one naming member and, optionally, a content subset.
    const char* nameKey = kind == "saved" ? "key" : "name";
    const std::string name = step.value(nameKey, "");
    const char* what = kind == "analytics" ? "params"
                       : kind == "hub"     ? "args"
                       : kind == "saved"   ? "record"
                                           : "json";
    const engine::Json* wanted = member(step, what);
    const std::optional<int> seen = record_.count(step);
    if (!ISLAND_INVARIANT(seen.has_value())) return fail("the record did not watch this");
    const int count = *seen;
    if (const engine::Json* expected = member(step, "count")) {
      if (count != expected->get<int>()) {
        fail("'" + name + "' was seen " + std::to_string(count) + " time(s), expected " +
             expected->dump());
      }
    } else if (count == 0) {
      fail("'" + name + "' was never seen" + (wanted != nullptr ? " with " + text(*wanted) : ""));
      if (const engine::Json* last = record_.lastOfName(step); last != nullptr && wanted) {
        problem += "; last seen with " + text(last->value(what, engine::Json()));
      }
    }
  } else if (kind == "file") {
    SaveDataManagar::Flush();
    const std::filesystem::path path = settings_.dataDir / step.value("path", "");
    const bool exists = std::filesystem::exists(path);
    if (exists != step.value("exists", true)) {
      fail(path.string() + (exists ? " exists" : " does not exist"));
    }
  } else if (kind == "active") {
    engine::World* world = app_->world();
    engine::Entity* entity =
        world != nullptr ? world->findEntity(step.value("entity", "")) : nullptr;
    if (entity == nullptr) return fail("no entity '" + step.value("entity", "") + "'");
    const bool active = entity->activeInHierarchy();
    if (active != step.value("equals", true)) {
      fail("'" + entity->path() + (active ? "' is active" : "' is inactive"));
    }
  } else if (kind == "enabled") {
    engine::World* world = app_->world();
    engine::Entity* entity =
        world != nullptr ? world->findEntity(step.value("entity", "")) : nullptr;
    if (entity == nullptr) return fail("no entity '" + step.value("entity", "") + "'");
    const std::string typeName = step.value("component", "");
    const engine::Component* component = nullptr;
    for (const auto& c : entity->components()) {
      if (c->type().name == typeName) {
        component = c.get();
        break;
      }
    }
    if (component == nullptr) return fail("no " + typeName + " on '" + entity->path() + "'");
    if (component->enabled() != step.value("equals", true)) {
      fail(typeName + (component->enabled() ? " is enabled" : " is disabled"));
    }
  } else if (kind == "position") {
    engine::World* world = app_->world();
    engine::Entity* entity =
        world != nullptr ? world->findEntity(step.value("entity", "")) : nullptr;
    if (entity == nullptr) return fail("no entity '" + step.value("entity", "") + "'");
    const glm::vec3 at = entity->transform().position();
    const engine::Json seen = {at.x, at.y, at.z};
    glm::vec3 wanted{0.0f};
    if (equals == nullptr || !equals->is_array() || equals->size() != 3) {
      return fail("\"equals\" must be [x, y, z]; the position is " + text(seen));
    }
    for (int i = 0; i < 3; ++i) wanted[i] = (*equals)[i].get<float>();
    if (glm::distance(at, wanted) > step.value("within", 0.01f)) {
      fail("the position is " + text(seen));
    }
  } else if (kind == "timeScale") {
    const double scale = app_->runtime().time().timeScale();
    if (equals == nullptr || !matchesJson(engine::Json(scale), *equals)) {
      fail("the time scale is " + engine::Json(scale).dump());
    }
  } else {
    fail("unknown expectation");
  }
  return problem;
}

int runScenarioFile(const std::string& file, const HeadlessOptions& options) {
  // Exit status 2, not 1: the scenario did not run, which is not the same as failing it.
  std::ifstream in(file);
  if (!in) engine::failStartup("cannot read the scenario " + file, "check the --script path", 2);
  std::stringstream content;
  content << in.rdbuf();
  const engine::Json scenario = engine::Json::parse(content.str(), nullptr, false);
  if (scenario.is_discarded()) {
    engine::failStartup(file + " is not valid JSON", "fix the scenario file", 2);
  }
  refuseBrokenContent(options.app.contentDir);
  AppSettings settings = options.app;
  settings.dataDir = engine::resolveDataFolder(settings.dataDir);
  std::optional<TraceFile> trace;
  if (!options.traceFile.empty()) trace.emplace(options.traceFile);
  ScenarioRunner runner(settings, options.dt, trace ? trace->sink() : TraceWriter::Sink());
  const ScenarioResult result = runner.run(scenario);
  for (const std::string& failure : result.failures) std::cerr << file << ": " << failure << '\n';
  std::cout << "scenario " << file << ": " << result.stepsRun << " steps, "
            << (result.passed() ? "passed" : std::to_string(result.failures.size()) + " failed")
            << '\n';
  return result.passed() ? 0 : 1;
}

}  // namespace island
