#pragma once
// Plays a scenario: a JSON list of steps that start and restart the game, step frames, raise hub
// events, damage save files and check what the game did. The format is in docs/scenarios.md; the
// kinds of steps are the tables of app/scenario_actions.hpp and app/scenario_expectations.hpp.
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/headless_runner.hpp"
#include "app/scenario_record.hpp"
#include "app/scenario_session.hpp"
#include "app/scenario_step.hpp"
#include "app/trace_writer.hpp"

namespace island {

struct ScenarioResult {
  int stepsRun = 0;
  std::vector<std::string> failures;  // "step N (kind): what did not hold"
  bool passed() const { return failures.empty(); }
};

class ScenarioRunner {
 public:
  // Every traced line also goes to `alsoTrace` when it is given (the --trace file).
  explicit ScenarioRunner(AppSettings settings, float dt = 1.0f / 60.0f,
                          TraceWriter::Sink alsoTrace = {});

  // `folder` is where the scenario's own "content" folder is found (the scenario file's folder).
  ScenarioResult run(const engine::Json& scenario, const std::filesystem::path& folder = {});

  GameApp* app() { return session_.app(); }
  const ScenarioRecord& record() { return session_.record(); }

 private:
  void step(const engine::Json& step, std::size_t index, ScenarioResult& result);
  // Runs frames until the nested expectation holds, failing after the step's "seconds".
  void runUntil(const StepArgs& step, const std::string& where, ScenarioResult& result);
  // What does not hold of an expectation, or empty; throws StepError when it is written wrongly.
  std::string check(const engine::Json& expectation);

  ScenarioSession session_;
};

// The content folder a scenario plays over: its own "content" (relative to `folder`), or
// `shipped`.
std::filesystem::path scenarioContentFolder(const engine::Json& scenario,
                                            const std::filesystem::path& folder,
                                            const std::filesystem::path& shipped);

// Reads the file, plays it headless and prints the outcome. 0 when every expectation held.
int runScenarioFile(const std::string& file, const HeadlessOptions& options);

}  // namespace island
