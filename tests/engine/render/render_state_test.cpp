// The world's render state: which camera is main, and the fog and ambient values a world starts
// with and game code changes.
#include "engine/render/render_state.hpp"
#include "engine/content/component_type_maker.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "../support/runtime_fixture.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"

namespace engine {
namespace {

struct CameraSetup {
  bool main;
  bool active;
  bool enabled;
};

struct MainCameraCase {
  const char* name;
  std::vector<CameraSetup> cameras;  // in creation order
  // An index into the cameras above; no value means that there must be no main camera.
  std::optional<std::size_t> expected;
};

class MainCameraTest : public ::testing::TestWithParam<MainCameraCase> {};

TEST_P(MainCameraTest, IsTheFirstLiveCameraMarkedMain) {
  const MainCameraCase& c = GetParam();
  Time time;
  World world(time, "Bay");
  std::vector<Camera*> cameras;
  for (const CameraSetup& setup : c.cameras) {
    Entity& entity = world.createEntity("Camera");
    Camera& camera = entity.addComponent<Camera>();
    camera.setMain(setup.main);
    camera.setEnabled(setup.enabled);
    entity.setActive(setup.active);
    cameras.push_back(&camera);
  }
  // Started once all cameras have their flags, so the answer depends on the final setup and not on
  // the order of the calls above.
  world.start();

  Camera* expected = c.expected ? cameras[*c.expected] : nullptr;
  EXPECT_EQ(Camera::main(world), expected);
}

// In SkipsInactive camera 0 is marked but its entity is off, so index 1 is expected. In
// OnlyDeadMarked the marked camera is off and the live one unmarked: a live camera isn't taken as
// a fallback.
INSTANTIATE_TEST_SUITE_P(
    Cameras, MainCameraTest,
    ::testing::Values(
        MainCameraCase{"NoCameras", {}, std::nullopt},
        MainCameraCase{"NoneMarkedMain", {{false, true, true}, {false, true, true}}, std::nullopt},
        MainCameraCase{"SkipsUnmarked", {{false, true, true}, {true, true, true}}, 1},
        MainCameraCase{"FirstOfTwoMarked", {{true, true, true}, {true, true, true}}, 0},
        MainCameraCase{"SkipsInactive", {{true, false, true}, {true, true, true}}, 1},
        MainCameraCase{"SkipsDisabled", {{true, true, false}, {true, true, true}}, 1},
        MainCameraCase{"OnlyDeadMarked", {{true, false, true}, {false, true, true}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class RenderStateTest : public test_support::RuntimeFixture {};

TEST_F(RenderStateTest, TheMainCameraFollowsCreationOrderAndChangesWithActivation) {
  Camera* render = nullptr;  // draws an outfit into a picture; made first, shown later
  Camera* scene = nullptr;
  defineWorld("Bay", [&](World& w) {
    Entity& rig = w.createEntity("OutfitRig");
    render = &rig.addComponent<Camera>();
    render->setMain(true);
    // Turned off while building, so the scene camera wins at first although it was created later.
    rig.setActive(false);
    scene = &w.createEntity("Scene").addComponent<Camera>();
    scene->setMain(true);
  });
  load("Bay");
  EXPECT_EQ(Camera::main(world()), scene);

  // No frame runs before the next check: the camera created earlier takes over as soon as it goes
  // live, and clearing its mark below counts just as promptly.
  render->entity().setActive(true);
  EXPECT_EQ(Camera::main(world()), render);

  render->setMain(false);
  EXPECT_EQ(Camera::main(world()), scene);
  scene->entity().destroy();
  // Destruction is given a frame to take effect, unlike the changes above.
  frames(1);
  EXPECT_EQ(Camera::main(world()), nullptr);
}

TEST_F(RenderStateTest, AComponentKeptAcrossALoadIsListedInTheNextWorld) {
  Camera* kept = nullptr;
  defineWorld("Start", [&](World& w) {
    Entity& rig = w.createEntity("CameraRig");
    kept = &rig.addComponent<Camera>();
    kept->setMain(true);
    rig.keepAcrossLoads();
  });
  defineWorld("Island", [](World& w) { w.createEntity("Sun").addComponent<Light>(); });
  load("Start");

  // The load is asked for and then given two frames; from there on world() means Island, while
  // kept still points at the same component, carried over with its rig.
  runtime.loadWorld("Island");
  frames(2);

  EXPECT_EQ(Camera::main(world()), kept);
  EXPECT_EQ(world().system<RenderState>().lights().size(), 1u);
  kept->entity().setActive(false);
  EXPECT_EQ(Camera::main(world()), nullptr) << "and leaves the list when it goes";
}

// Reads the fog in its creation hook, as a fog manager does; managers are created first.
class FogReader : public Component {
 public:
  // A copy and not a reference, so it keeps what the hook saw even when the world's values change
  // later.
  RenderEnvironment seen;
  int creationPriority() const override { return -100; }

 protected:
  void onCreate() override { seen = world().system<RenderState>().environment(); }
};

TEST_F(RenderStateTest, AWorldStartsWithItsAuthoredSettingsEvenForHooksThatRunFirst) {
  RenderEnvironment authored;
  authored.fog = true;
  authored.fogColor = {0.3f, 0.4f, 0.5f, 1.0f};
  authored.fogStartDistance = 20.0f;
  authored.fogEndDistance = 80.0f;
  authored.ambientLight = {0.6f, 0.6f, 0.7f, 1.0f};
  FogReader* reader = nullptr;
  defineWorld("Bay", [&](World& w) {
    reader = &w.createEntity("FogManager").addComponent<FogReader>();
    auto& settings = w.createEntity("Settings").addComponent<RenderSettings>();
    // Assigning through the base copies only the environment values and leaves the component part
    // of the settings object as it is.
    static_cast<RenderEnvironment&>(settings) = authored;
    auto& second = w.createEntity("Stray").addComponent<RenderSettings>();
    // Differs from the authored values in fog, so a second component that replaced the first would
    // fail the check on the live values.
    second.fog = false;
  });
  load("Bay");

  // Equality here means the settings were in the render state before the manager's hook ran,
  // though their entity was created after the manager's.
  EXPECT_EQ(reader->seen, authored);
  RenderEnvironment& live = world().system<RenderState>().environment();
  EXPECT_EQ(live, authored) << "a second settings component is ignored";

  live.fogColor = {1.0f, 0.0f, 0.0f, 1.0f};
  frames(1);
  EXPECT_EQ(world().system<RenderState>().environment().fogColor, live.fogColor);
}

}  // namespace
}  // namespace engine
