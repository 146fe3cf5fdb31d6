#pragma once
// The game as one object: content, outside services and the runtime, wired together. The desktop
// loop, the headless runner, scenarios and tests all drive it the same way.
#include <filesystem>
#include <memory>

#include "app/app_services.hpp"
#include "app/app_settings.hpp"
#include "app/content_world_source.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/runtime.hpp"

namespace island {

class GameApp {
 public:
  explicit GameApp(AppSettings settings);
  ~GameApp();

  // Loads the content; false (with the problems logged) when it is broken.
  bool loadContent();
  // A front end's real devices in place of the headless stand-ins. Only before start(): the
  // worlds keep the devices they started with.
  void useDevices(const ServiceDevices& devices);
  // Starts (or starts again) from the start world.
  void start();
  // Ends the run as a clean exit does: the world is torn down and its last saves are written
  // while whoever watches the app (a trace) still hears of them. Only destruction may follow.
  void stop();
  bool stopped() const { return runtime_ == nullptr; }
  // Called on every world built from the content before the world starts, so that a tool can
  // adjust its authored fields (scenario fixtures). Only before start().
  void adjustBuiltWorlds(ContentWorldSource::Adjust adjust) {
    source_.setAdjust(std::move(adjust));
  }
  void frame(float seconds) {
    services_.tick();  // a video's answer arrives on a later frame, also while the game is paused
    runtime_->frame(seconds);
  }
  void runFrames(int count, float seconds) {
    for (int i = 0; i < count; ++i) frame(seconds);
  }

  engine::Runtime& runtime() { return *runtime_; }
  engine::World* world() { return runtime_ != nullptr ? runtime_->world() : nullptr; }
  engine::ContentLibrary& content() { return library_; }
  AppServices& services() { return services_; }
  engine::AnalyticsService& analytics() { return services_.analytics(); }
  const AppSettings& settings() const { return settings_; }
  std::filesystem::path saveFolder() const;

  // Drops every save file, as the debug switch and --clear-data do.
  void clearSavedData();

 private:
  AppSettings settings_;
  engine::TypeRegistry types_;
  engine::ContentLibrary library_;
  ContentWorldSource source_;
  AppServices services_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace island
