#pragma once
// A hand-built world around the camera unit: a hero to follow, the floating stick, the camera
// with its main, movement and lens, a vibration recorder, and a journal of the hub events the
// camera raises. Starts go through the real creation and frame order.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../support/unit_world.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/services/vibration.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "game/camera/camera_config_so.hpp"
#include "game/camera/camera_main.hpp"
#include "game/camera/camera_move.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/player/player_main.hpp"
#include "game/run_state.hpp"

namespace camera_test_support {

class TestCameraMain : public CameraMain {
 public:
  using CameraMain::_cameraConfigSO;
  using CameraMain::_scriptOnObjects;
};
class TestCameraMove : public CameraMove {
 public:
  using CameraMove::_cameraComponent;
};

// The camera's hand-overs, as lines in the order they were raised, with where the camera was
// at each.
class HubJournal {
 public:
  HubJournal() {
    EventManager::OnActiveControlInPlayer.subscribe(this, &HubJournal::OnActiveControlInPlayer);
    EventManager::OnEndCameraMoveOnLocation.subscribe(this, &HubJournal::OnEndCameraMove);
    EventManager::OnActiveSelfHelpUI.subscribe(this, &HubJournal::OnActiveSelfHelpUI);
    EventManager::OnActiveSelfShopUI.subscribe(this, &HubJournal::OnActiveSelfShopUI);
    EventManager::OnShadow.subscribe(this, &HubJournal::OnShadow);
  }
  ~HubJournal() {
    EventManager::OnActiveControlInPlayer.unsubscribe(this, &HubJournal::OnActiveControlInPlayer);
    EventManager::OnEndCameraMoveOnLocation.unsubscribe(this, &HubJournal::OnEndCameraMove);
    EventManager::OnActiveSelfHelpUI.unsubscribe(this, &HubJournal::OnActiveSelfHelpUI);
    EventManager::OnActiveSelfShopUI.unsubscribe(this, &HubJournal::OnActiveSelfShopUI);
    EventManager::OnShadow.unsubscribe(this, &HubJournal::OnShadow);
  }
  HubJournal(const HubJournal&) = delete;
  HubJournal& operator=(const HubJournal&) = delete;

  std::vector<std::string> lines;
  std::vector<glm::vec3> where;
  const engine::Transform* camera = nullptr;

  void clear() {
    lines.clear();
    where.clear();
  }

 private:
  void note(std::string line) {
    lines.push_back(std::move(line));
    where.push_back(camera != nullptr ? camera->position() : glm::vec3(0.0f));
  }
  void OnActiveControlInPlayer(bool isActive) { note(isActive ? "control on" : "control off"); }
  void OnEndCameraMove() { note("camera arrived"); }
  void OnActiveSelfHelpUI(TypeShop shop) { note("help " + std::string(ToName(shop))); }
  void OnActiveSelfShopUI(TypeShop shop, bool isFirst) {
    note("shop " + std::string(ToName(shop)) + (isFirst ? " first" : ""));
  }
  void OnShadow(TypeShop shop) { note("shadow " + std::string(ToName(shop))); }
};

// Where things stand when the world starts.
struct Placement {
  glm::vec3 hero{0.0f};
  glm::vec3 camera{0.0f, 13.0f, -9.0f};
};

class CameraWorldTest : public ::testing::Test {
 protected:
  static constexpr float kFieldOfView = 45.0f;

  CameraWorldTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("island-camera-" + std::to_string(std::random_device{}()))) {
    SaveDataManagar::UseDataPath(folder_);
    ResetRunState();
    config.speedForward = 100.0f;  // a whole step to the goal each frame
    config.endFieldOfView = 50.0f;
    config.speedZoom = 100.0f;
  }

  void TearDown() override {
    runtime_.reset();
    std::filesystem::remove_all(folder_);
  }

  // Builds and starts a fresh world, dropping any earlier one with its saves and vibrations; the
  // first frame (the follow offset is taken there) has run.
  void startCamera(Placement placement = {}) {
    runtime_.reset();
    std::filesystem::remove_all(folder_);
    vibration = engine::RecordingVibration{};
    hub.clear();
    engine::Services services;
    services.vibration = &vibration;
    runtime_.emplace(source_, services);
    source_.setBuilder([this, placement](engine::World& world) { build(world, placement); });
    runtime_->loadWorld(std::string(unit_test_support::HandBuiltWorld::kName));
    runtime_->frame(frameSeconds);
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) runtime_->frame(frameSeconds);
  }
  void setTimeScale(float scale) { runtime_->time().setTimeScale(scale); }
  float gameTime() const { return static_cast<float>(runtime_->time().time()); }

  glm::vec3 cameraPosition() const { return move->transform().position(); }
  glm::quat cameraRotation() const { return move->transform().localRotation(); }

  // Holds the stick at this output, from a press in the middle of the screen.
  void holdStick(glm::vec2 output) {
    const glm::vec2 centre{500.0f, 500.0f};
    joystick->press(0, centre);
    joystick->drag(centre + output * joystick->handleRange());
  }

  float frameSeconds = 0.1f;
  CameraConfigSO config;
  engine::RecordingVibration vibration;
  HubJournal hub;
  PlayerMain* hero = nullptr;
  TestCameraMain* main = nullptr;
  TestCameraMove* move = nullptr;
  engine::Camera* lens = nullptr;
  engine::FloatingJoystick* joystick = nullptr;

 private:
  void build(engine::World& world, Placement placement) {
    engine::Entity& heroRoot = world.createEntity("Hero");
    heroRoot.transform().setPosition(placement.hero);
    hero = &heroRoot.addComponent<PlayerMain>();

    joystick = &world.createEntity("Joystick").addComponent<engine::FloatingJoystick>();

    engine::Entity& cameraRoot = world.createEntity("MainCamera");
    cameraRoot.transform().setPosition(placement.camera);
    main = &cameraRoot.addComponent<TestCameraMain>();
    main->_cameraConfigSO = &config;
    main->_scriptOnObjects = {&cameraRoot};
    move = &cameraRoot.addComponent<TestCameraMove>();
    move->_cameraComponent = main;
    lens = &cameraRoot.addComponent<engine::Camera>();
    lens->setFieldOfView(kFieldOfView);
    lens->setMain(true);
    hub.camera = &cameraRoot.transform();
  }

  unit_test_support::QuietLog quiet_;
  std::filesystem::path folder_;
  unit_test_support::HandBuiltWorld source_;
  std::optional<engine::Runtime> runtime_;
};

// A camera position or offset, to a tenth of a millimetre.
inline void expectNear(const glm::vec3& actual, const glm::vec3& expected,
                       const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << label;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << label;
}

}  // namespace camera_test_support
