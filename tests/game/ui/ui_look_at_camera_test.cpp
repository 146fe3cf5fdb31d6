#include "game/ui/ui_look_at_camera.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "../support/unit_world.hpp"
#include "engine/content/component_type_maker.hpp"
#include "game/camera/camera_main.hpp"
#include "game/core/late_update_order.hpp"

namespace {

// Turns the camera in the camera's slot of the late update, where the real camera moves.
class CameraTurner : public engine::Component {
 public:
  int lateUpdateOrder() const override { return LateUpdateOrder::camera; }

 protected:
  void lateUpdate() override { transform().rotate({5.0f, 10.0f, 0.0f}); }
};

// A prompt over a tradesman who stands turned; the camera is made after the prompt, so only the
// prompt's place in the late update puts it after the camera's turn.
class UILookAtCameraTest : public unit_test_support::UnitWorldTest {
 protected:
  void SetUp() override {
    startWorld([this](engine::World& world) {
      engine::Entity& tradesman = world.createEntity("Tradesman");
      tradesman.transform().setLocalEulerAngles({0.0f, -70.0f, 0.0f});
      prompt = &world.createEntity("Prompt", &tradesman);
      prompt->transform().setLocalPosition({0.0f, 2.5f, 0.0f});
      prompt->addComponent<UILookAtCamera>();
      camera = &world.createEntity("Camera");
      camera->transform().setLocalPosition({4.0f, 12.0f, -9.0f});
      camera->transform().setLocalEulerAngles({40.0f, 20.0f, 0.0f});
      camera->addComponent<CameraMain>();
      camera->addComponent<CameraTurner>();
    });
  }

  engine::Entity* prompt = nullptr;
  engine::Entity* camera = nullptr;
};

TEST_F(UILookAtCameraTest, LooksTheWayTheCameraLooksOnceTheFramesUpdatesAreDone) {
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    frames(1);
    EXPECT_NEAR(glm::dot(glm::normalize(prompt->transform().forward()),
                         glm::normalize(camera->transform().forward())),
                1.0f, 1e-5f);
  }
}

}  // namespace
