#pragma once
// A hand-built world for the HUD's small windows: a time manager bound by the installer, an
// analytics recorder, a silent audio device, and a journal of the camera requests the windows
// raise, each with the unscaled time it came at. Frames are 0.1 s, so the windows' waits fall on
// whole frames. Starts go through the real creation and frame order.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../support/unit_world.hpp"
#include "engine/audio/silent_audio_device.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/services/analytics.hpp"
#include "game/core/enums.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/core/time_manager.hpp"
#include "game/first_mono_installer.hpp"
#include "game/run_state.hpp"

namespace windows_test_support {

// One camera request: OnStartBuilding or OnTutorAccumulate with its arguments.
struct CameraRequest {
  std::string event;
  glm::vec3 target{0.0f};
  bool isActive = false;
  TypeShop typeShop = TypeShop::Nothing;
  double unscaledTime = 0.0;
};

class CameraRequests {
 public:
  explicit CameraRequests(const engine::Time& time) : time_(&time) {
    EventManager::OnStartBuilding.subscribe(this, &CameraRequests::OnStartBuilding);
    EventManager::OnTutorAccumulate.subscribe(this, &CameraRequests::OnTutorAccumulate);
  }
  ~CameraRequests() {
    EventManager::OnStartBuilding.unsubscribe(this, &CameraRequests::OnStartBuilding);
    EventManager::OnTutorAccumulate.unsubscribe(this, &CameraRequests::OnTutorAccumulate);
  }
  CameraRequests(const CameraRequests&) = delete;
  CameraRequests& operator=(const CameraRequests&) = delete;

  std::vector<CameraRequest> seen;

 private:
  void note(const char* event, glm::vec3 target, bool isActive, TypeShop typeShop) {
    seen.push_back({event, target, isActive, typeShop, time_->unscaledTime()});
  }
  void OnStartBuilding(glm::vec3 target, bool isActive, TypeShop typeShop) {
    note("OnStartBuilding", target, isActive, typeShop);
  }
  void OnTutorAccumulate(glm::vec3 target, bool isActive, TypeShop typeShop) {
    note("OnTutorAccumulate", target, isActive, typeShop);
  }

  const engine::Time* time_;
};

class WindowsWorldTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;

  WindowsWorldTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("island-windows-" + std::to_string(std::random_device{}()))) {
    SaveDataManagar::UseDataPath(folder_);
    ResetRunState();
    engine::Services services;
    services.analytics = &analytics;
    services.audio = &audio;
    runtime_.emplace(source_, services);
    cameraRequests.emplace(runtime_->time());
  }

  void TearDown() override {
    cameraRequests.reset();
    runtime_.reset();
    ResetRunState();
    std::filesystem::remove_all(folder_);
  }

  // Builds the world around an installer and a time manager, starts it and runs its first frame.
  engine::World& startWorld(unit_test_support::HandBuiltWorld::Builder build) {
    source_.setBuilder([this, build = std::move(build)](engine::World& world) {
      world.createEntity("Installer").addComponent<FirstMonoInstaller>();
      timeManager = &world.createEntity("Time").addComponent<TimeManager>();
      build(world);
    });
    runtime_->loadWorld(std::string(unit_test_support::HandBuiltWorld::kName));
    runtime_->frame(kFrame);
    return world();
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) runtime_->frame(kFrame);
  }
  // Runs frames until `done` holds, at most `limit`; the unscaled time it first held, if it did.
  std::optional<double> until(const std::function<bool()>& done, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return unscaledTime();
      runtime_->frame(kFrame);
    }
    if (done()) return unscaledTime();
    return std::nullopt;
  }

  engine::World& world() { return *runtime_->world(); }
  engine::Runtime& runtime() { return *runtime_; }
  double unscaledTime() const { return runtime_->time().unscaledTime(); }
  float timeScale() const { return runtime_->time().timeScale(); }
  void setTimeScale(float scale) { runtime_->time().setTimeScale(scale); }

  engine::MemoryAnalytics analytics;
  engine::SilentAudioDevice audio;
  TimeManager* timeManager = nullptr;

 private:
  unit_test_support::QuietLog quiet_;
  std::filesystem::path folder_;
  unit_test_support::HandBuiltWorld source_;
  std::optional<engine::Runtime> runtime_;

 protected:
  // Declared after the runtime, so it goes first: it reads the runtime's clock.
  std::optional<CameraRequests> cameraRequests;
};

}  // namespace windows_test_support
