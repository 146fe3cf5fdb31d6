#pragma once
// The game as one object: content, outside services and the runtime, wired together. The desktop
// loop, the headless runner, scenarios and tests all drive it the same way.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/content_world_source.hpp"
#include "engine/audio/silent_audio_device.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/runtime.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/reachability.hpp"
#include "engine/services/vibration.hpp"

namespace island {

struct AppSettings {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;  // empty: the per-user data folder
  std::string startWorld = "Start";
  bool clearData = false;
  std::uint32_t seed = 1;  // of the game's random source, so runs repeat
  // Tests pass a memory sink; otherwise analytics go to a JSON-lines file in the data folder.
  engine::AnalyticsService* analytics = nullptr;
};

class GameApp {
 public:
  explicit GameApp(AppSettings settings);
  ~GameApp();

  // Loads the content; false (with the problems logged) when it is broken.
  bool loadContent();
  // Starts (or starts again) from the start world.
  void start();
  void frame(float seconds) {
    ads_.tick();  // a video's answer arrives on a later frame, also while the game is paused
    runtime_->frame(seconds);
  }
  void runFrames(int count, float seconds) {
    for (int i = 0; i < count; ++i) frame(seconds);
  }

  engine::Runtime& runtime() { return *runtime_; }
  engine::World* world() { return runtime_->world(); }
  engine::ContentLibrary& content() { return library_; }
  engine::AnalyticsService& analytics() { return *analytics_; }
  engine::FakeAds& ads() { return ads_; }
  const AppSettings& settings() const { return settings_; }
  std::filesystem::path saveFolder() const;

  // Drops every save file, as the debug switch and --clear-data do.
  void clearSavedData();

 private:
  AppSettings settings_;
  engine::TypeRegistry types_;
  engine::ContentLibrary library_;
  ContentWorldSource source_;
  std::unique_ptr<engine::AnalyticsService> ownedAnalytics_;
  engine::AnalyticsService* analytics_ = nullptr;
  engine::SystemReachability reachability_;
  engine::FakeAds ads_;
  engine::CountingVibration vibration_;
  engine::SilentAudioDevice audio_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace island
