#pragma once
// What the steps of a scenario act on and look at: the game of the current run (none before the
// first start and after a stop), the settings every run starts with, what the record keeps of
// the runs' traces, and what earlier steps left behind (captured positions, a finger held down,
// problems found while a world was built).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/content_overrides.hpp"
#include "app/game_app.hpp"
#include "app/scenario_record.hpp"
#include "app/trace_writer.hpp"

namespace island {

class ScenarioSession {
 public:
  ScenarioSession(AppSettings settings, float dt, TraceWriter::Sink alsoTrace);
  ~ScenarioSession();
  ScenarioSession(const ScenarioSession&) = delete;
  ScenarioSession& operator=(const ScenarioSession&) = delete;

  // Before the first run: where its content is, and what to change in the worlds it builds.
  AppSettings& settings() { return settings_; }
  void setOverrides(ContentOverrides overrides) { overrides_ = std::move(overrides); }

  // A new run from the start world (the current one ends first, as `stop` ends it); what keeps
  // it from starting as asked, or empty.
  std::string start();
  // Ends the run as a clean exit does; its last saves are recorded like the others.
  void stop();

  GameApp* app() { return app_.get(); }
  // The current world, or null.
  engine::World* world() { return app_ != nullptr ? app_->world() : nullptr; }
  float dt() const { return dt_; }
  void runFrames(int count);
  // As many frames as `seconds` take.
  void runSeconds(double seconds);

  ScenarioRecord& record() { return record_; }
  // Forgets what the record and the vibration count have seen.
  void clearRecord();
  // Vibrations asked for since the last clear, over every run, and the last one's length in
  // milliseconds (0 when there was none).
  long long vibrations() const;
  int lastVibration() const;

  std::map<std::string, glm::vec3>& captures() { return captures_; }
  std::optional<glm::vec2>& heldPointer() { return heldPointer_; }

  // What went wrong out of a step's sight (a world built with overrides that did not fit) since
  // the last call.
  std::vector<std::string> takeProblems() { return std::exchange(problems_, {}); }

 private:
  long long allVibrations() const;

  AppSettings settings_;
  float dt_;
  TraceWriter::Sink alsoTrace_;
  ContentOverrides overrides_;
  std::unique_ptr<GameApp> app_;
  std::unique_ptr<TraceWriter> trace_;
  ScenarioRecord record_;
  std::map<std::string, glm::vec3> captures_;
  std::optional<glm::vec2> heldPointer_;  // where a stick step left the finger down
  std::vector<std::string> problems_;
  // Vibrations of the runs that ended, and what the count stood at when it was last cleared.
  long long endedRunsVibrations_ = 0;
  long long vibrationsAtClear_ = 0;
  int lastVibration_ = 0;
};

}  // namespace island
