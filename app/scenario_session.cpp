/*
 * Runs the game one app at a time and carries totals, record and captures from one run to the
 * next. Starting ends the old run, builds an app, hooks a trace to it and then starts it, so that
 * the first world is traced too. Stopping goes the other way: the app stops, its vibration count
 * is taken over, then the trace and the app go.
 */
#include "app/scenario_session.hpp"

#include <cmath>

#include "game/run_state.hpp"

namespace island {

ScenarioSession::ScenarioSession(AppSettings settings, float dt, TraceWriter::Sink alsoTrace)
    : settings_(std::move(settings)), dt_(dt), alsoTrace_(std::move(alsoTrace)) {}

ScenarioSession::~ScenarioSession() {
  // The trace's destructor calls into the app, so it goes first.
  trace_.reset();
  app_.reset();
}

std::string ScenarioSession::start() {
  stop();
  // A new run of the app forgets what lived for the last one only.
  ResetRunState();
  app_ = std::make_unique<GameApp>(settings_);
  app_->loadContent();
  if (!overrides_.empty()) {
    app_->adjustBuiltWorlds(
        [this](engine::World& world) { overrides_.apply(world, app_->content(), problems_); });
  }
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

void ScenarioSession::stop() {
  heldPointer_.reset();
  if (app_ == nullptr) return;
  // The world goes while the trace still listens, so its last saves are recorded.
  app_->stop();
  const engine::CountingVibration& vibration = app_->services().countingVibration();
  // The count lives in the app's services, so it is added up before the app is destroyed.
  endedRunsVibrations_ += vibration.requests();
  if (vibration.requests() > 0) lastVibration_ = vibration.lastDuration();
  trace_.reset();
  app_.reset();
}

void ScenarioSession::runFrames(int count) {
  if (app_ != nullptr) app_->runFrames(count, dt_);
}

void ScenarioSession::runSeconds(double seconds) {
  // A started frame counts whole: 1.1 s at 0.25 s a frame is 4.4, so 5 frames. The small
  // subtraction keeps a quotient rounded just above 4 from costing a fifth.
  runFrames(static_cast<int>(std::ceil(seconds / dt_ - 1e-9)));
}

void ScenarioSession::clearRecord() {
  record_.clear();
  // A baseline, not a reset: cleared at 5 in all, two more make 7, and 7 - 5 gives 2.
  vibrationsAtClear_ = allVibrations();
}

long long ScenarioSession::allVibrations() const {
  const long long current = app_ != nullptr ? app_->services().countingVibration().requests() : 0;
  return endedRunsVibrations_ + current;
}

long long ScenarioSession::vibrations() const {
  return allVibrations() - vibrationsAtClear_;
}

int ScenarioSession::lastVibration() const {
  if (vibrations() == 0) return 0;
  if (app_ != nullptr && app_->services().countingVibration().requests() > 0) {
    return app_->services().countingVibration().lastDuration();
  }
  return lastVibration_;
}

}  // namespace island
