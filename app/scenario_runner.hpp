#pragma once
// Plays a scenario: a JSON list of steps that start and restart the game, step frames, raise hub
// events, damage save files and check what the game did. The format is in docs/scenarios.md.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/game_app.hpp"
#include "app/headless_runner.hpp"
#include "app/scenario_record.hpp"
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
  ~ScenarioRunner();

  ScenarioResult run(const engine::Json& scenario);

  GameApp* app() { return app_.get(); }
  const ScenarioRecord& record() const { return record_; }

 private:
  void step(const engine::Json& step, std::size_t index, ScenarioResult& result);
  // What keeps the run from starting as asked, or empty.
  std::string startRun();
  // Stick, tap, click and toggle steps; a description of what went wrong, or empty.
  std::string pointerStep(const std::string& action, const engine::Json& step);
  void expect(const engine::Json& step, const std::string& where, ScenarioResult& result);
  // Runs frames until the nested expectation holds, failing after the step's "seconds".
  void runUntil(const engine::Json& step, const std::string& where, ScenarioResult& result);
  // What does not hold of an expectation step, or empty.
  std::string check(const engine::Json& step);

  AppSettings settings_;
  float dt_;
  std::unique_ptr<GameApp> app_;
  std::unique_ptr<TraceWriter> trace_;
  TraceWriter::Sink alsoTrace_;
  ScenarioRecord record_;
  std::optional<glm::vec2> heldPointer_;  // where a stick step left the finger down
};

// Reads the file, plays it headless and prints the outcome. 0 when every expectation held.
int runScenarioFile(const std::string& file, const HeadlessOptions& options);

}  // namespace island
