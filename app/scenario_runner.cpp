/*
 * Plays a scenario: checks its form as a whole, then runs the steps in order on one session and
 * gathers the failures. Before the first step, run() sets the content folder and overrides and has
 * the record watch the expectations, since lines traced earlier than that would not be counted.
 * Each step goes to an expectation, to a wait that runs frames until an expectation holds, or to
 * an action, and a failed step does not stop the ones after it. For a scenario file the result
 * becomes the exit status.
 */
#include "app/scenario_runner.hpp"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/content_for_run.hpp"
#include "app/json_member.hpp"
#include "app/scenario_actions.hpp"
#include "app/scenario_expectations.hpp"
#include "app/trace_file.hpp"
#include "engine/core/error_policy.hpp"
#include "engine/storage/data_folder.hpp"

namespace island {

namespace {

std::string kindOf(const engine::Json& step, const char* member) {
  auto it = step.find(member);
  return it != step.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// What makes a step unplayable before anything runs (a kind no table has, a step that is no
// object), as its failure, or empty. A typo in the last step of an hour-long scenario shows at
// once.
std::string unplayable(const engine::Json& step, const std::string& where) {
  if (!step.is_object()) return where + ": a step is an object";
  // "expect" comes before "until" and "until" before "do", in the same order as step() tests them,
  // so the part checked here is the part that will run.
  const engine::Json* expectation = step.contains("expect")  ? &step
                                    : step.contains("until") ? memberOf(step, "until")
                                                             : nullptr;
  if (expectation != nullptr) {
    if (!expectation->is_object() || !expectation->contains("expect")) {
      return where + ": \"until\" needs an expectation object";
    }
    const std::string kind = kindOf(*expectation, "expect");
    // check() uses the expectation it finds without a null test, and step() does the same with
    // actions; these lookups are what makes that hold.
    if (findExpectation(kind) == nullptr) {
      return where + " (" + kind + "): unknown expectation; the expectations are " +
             expectationNames();
    }
    return {};
  }
  const std::string action = kindOf(step, "do");
  if (findAction(action) == nullptr) {
    return where + ": unknown step \"" + action + "\"; the actions are " + actionNames();
  }
  return {};
}

}  // namespace

ScenarioRunner::ScenarioRunner(AppSettings settings, float dt, TraceWriter::Sink alsoTrace)
    : session_(std::move(settings), dt, std::move(alsoTrace)) {}

std::filesystem::path scenarioContentFolder(const engine::Json& scenario,
                                            const std::filesystem::path& folder,
                                            const std::filesystem::path& shipped) {
  const engine::Json* content = scenario.is_object() ? memberOf(scenario, "content") : nullptr;
  if (content == nullptr || !content->is_string()) return shipped;
  return folder / content->get<std::string>();
}

ScenarioResult ScenarioRunner::run(const engine::Json& scenario,
                                   const std::filesystem::path& folder) {
  ScenarioResult result;
  const engine::Json* steps = scenario.is_object() ? memberOf(scenario, "steps") : nullptr;
  if (steps == nullptr || !steps->is_array()) {
    result.failures.push_back("a scenario is an object with a \"steps\" array");
    return result;
  }
  // Problems are gathered instead of returned one by one, so a single run shows everything that is
  // wrong with the scenario's form.
  if (const engine::Json* content = memberOf(scenario, "content");
      content && !content->is_string()) {
    result.failures.push_back("\"content\" names a folder, relative to the scenario file");
  }
  std::vector<std::string> problems;
  ContentOverrides overrides(memberOf(scenario, "overrides"), problems);
  for (const std::string& problem : problems) result.failures.push_back(problem);
  const engine::Json* fresh = memberOf(scenario, "freshData");
  if (fresh != nullptr && !fresh->is_boolean()) {
    result.failures.push_back("\"freshData\" is true or false");
  }
  for (std::size_t i = 0; i < steps->size(); ++i) {
    const std::string where = "step " + std::to_string(i + 1);
    if (std::string problem = unplayable((*steps)[i], where); !problem.empty()) {
      result.failures.push_back(problem);
    }
  }
  // The session's settings and the data folder are changed only below this point, so a malformed
  // scenario leaves both as they were.
  if (!result.failures.empty()) return result;

  // The current folder is passed as the fallback, so a scenario without "content" keeps it.
  session_.settings().contentDir =
      scenarioContentFolder(scenario, folder, session_.settings().contentDir);
  session_.setOverrides(std::move(overrides));
  // The record keeps only what the expectations will ask, so it learns that first.
  for (const engine::Json& step : *steps) {
    // Steps of other kinds can be handed over too, as watch() ignores what it does not count or
    // follow.
    if (step.contains("expect")) session_.record().watch(step);
    if (const engine::Json* condition = memberOf(step, "until"))
      session_.record().watch(*condition);
  }
  // The type was checked above, so reading the boolean cannot throw here. The folder is emptied
  // before any step can start the game on old data.
  if (fresh != nullptr && fresh->get<bool>()) {
    std::error_code ec;
    // This overload reports through `ec` instead of throwing, and a folder that does not exist yet
    // is no error to it.
    std::filesystem::remove_all(session_.settings().dataDir, ec);
  }
  for (std::size_t i = 0; i < steps->size(); ++i) {
    step((*steps)[i], i, result);
    ++result.stepsRun;
  }
  return result;
}

void ScenarioRunner::step(const engine::Json& json, std::size_t index, ScenarioResult& result) {
  const std::string where = "step " + std::to_string(index + 1);
  const StepArgs args(json);
  // Declared outside the try block so that the handlers below can still name the expectation that
  // threw.
  std::string heading = where;
  try {
    if (json.contains("expect")) {
      heading = where + " (" + kindOf(json, "expect") + ")";
      if (std::string problem = check(json); !problem.empty()) {
        result.failures.push_back(heading + ": " + problem);
      }
    } else if (json.contains("until")) {
      runUntil(args, where, result);
    } else {
      const std::string action = kindOf(json, "do");
      const StepKind* kind = findAction(action);
      // Handlers such as appPause() and tap() use the app without testing it, so an action that
      // does so must be marked as needing the game.
      if (kind->needsGame && session_.app() == nullptr) {
        result.failures.push_back(where + ": \"" + action + "\" before the game was started");
      } else if (std::string problem = kind->handler(session_, args); !problem.empty()) {
        result.failures.push_back(where + ": " + problem);
      }
    }
  } catch (const StepError& error) {
    result.failures.push_back(heading + ": " + error.what());
  } catch (const engine::Json::exception& error) {
    // Every member is read through StepArgs; this is only the last line of defence.
    result.failures.push_back(heading + ": the step does not read as written: " + error.what());
  }
  // Taken after each step, also after one that threw, so a problem is reported under the step
  // during which it arose.
  for (const std::string& problem : session_.takeProblems()) {
    result.failures.push_back(where + ": " + problem);
  }
}

void ScenarioRunner::runUntil(const StepArgs& step, const std::string& where,
                              ScenarioResult& result) {
  const engine::Json& condition = *step.find("until");
  const double limit = step.number("seconds", 10.0);
  const std::string heading =
      where + " (until " + kindOf(condition, "expect") + ", " + engine::Json(limit).dump() + " s)";
  // Rounds up, so 0.6 s at 0.25 s a frame gives 3 frames. The small subtraction absorbs division
  // error: a quotient of 30.0000000004 gives 30 frames, not 31. A limit of 0 gives none, and the
  // condition is then checked just once.
  const int maxFrames = static_cast<int>(std::ceil(limit / session_.dt() - 1e-9));
  try {
    // Checked before any frame runs, so a condition that already holds costs no game time.
    std::string problem = check(condition);
    // The wait also ends when the app is gone, as there is nothing left to run frames on; the last
    // problem is then reported.
    for (int frame = 0; !problem.empty() && frame < maxFrames && session_.app() != nullptr;
         ++frame) {
      // One frame at a time, so the next step starts from the first frame on which the condition
      // held.
      session_.runFrames(1);
      problem = check(condition);
    }
    if (!problem.empty()) result.failures.push_back(heading + ": " + problem);
  } catch (const StepError& error) {
    // Written wrongly: waiting would not help.
    result.failures.push_back(heading + ": " + error.what());
  }
}

std::string ScenarioRunner::check(const engine::Json& expectation) {
  const StepKind* kind = findExpectation(kindOf(expectation, "expect"));
  // Tested on each call, so a wait that begins before the game was started fails with this message
  // without running a frame.
  if (kind->needsGame && session_.app() == nullptr) return "the game was not started";
  return kind->handler(session_, StepArgs(expectation));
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
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  // run() picks its folder with the same function and the same inputs, so the content examined
  // here is the content the scenario will use.
  refuseBrokenContent(scenarioContentFolder(scenario, folder, options.app.contentDir));
  AppSettings settings = options.app;
  settings.dataDir = engine::resolveDataFolder(settings.dataDir);
  // Declared before the runner, which may hold a sink from it: locals are destroyed in reverse
  // order, so the trace file outlives the runner.
  std::optional<TraceFile> trace;
  if (!options.traceFile.empty()) trace.emplace(options.traceFile);
  ScenarioRunner runner(settings, options.dt, trace ? trace->sink() : TraceWriter::Sink());
  const ScenarioResult result = runner.run(scenario, folder);
  // Failures go to standard error and the summary to standard output, so either can be captured
  // alone.
  for (const std::string& failure : result.failures) std::cerr << file << ": " << failure << '\n';
  std::cout << "scenario " << file << ": " << result.stepsRun << " steps, "
            << (result.passed() ? "passed" : std::to_string(result.failures.size()) + " failed")
            << '\n';
  return result.passed() ? 0 : 1;
}

}  // namespace island
