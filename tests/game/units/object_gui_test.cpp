#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "../support/unit_world.hpp"
#include "engine/content/component_type_maker.hpp"
#include "game/camera/camera_main.hpp"
#include "game/core/late_update_order.hpp"
#include "game/units/object_gui.hpp"

namespace {

// Turns the camera in the camera's slot of the late update, as the real camera moves there.
class CameraTurner : public engine::Component {
 public:
  int lateUpdateOrder() const override { return LateUpdateOrder::camera; }

 protected:
  void lateUpdate() override { transform().rotate({0.0f, 10.0f, 0.0f}); }
};

void expectSameDirection(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(glm::dot(glm::normalize(actual), glm::normalize(expected)), 1.0f, 1e-5f)
      << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
      << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The label hangs under a turned enemy, and the turner is created after the label, so only the
// label's own late-update slot puts it after the camera's move.
class UnitObjectGuiTest : public unit_test_support::UnitWorldTest {
 protected:
  void SetUp() override {
    startWorld([this](engine::World& world) {
      engine::Entity& enemy = world.createEntity("Enemy");
      enemy.transform().setLocalEulerAngles({0.0f, 40.0f, 0.0f});
      label = &world.createEntity("HealthBar", &enemy);
      label->addComponent<BaseUnitComponent::ObjectGUI>();
      camera = &world.createEntity("Camera");
      camera->transform().setLocalPosition({0.0f, 12.0f, -9.0f});
      camera->transform().setLocalEulerAngles({35.0f, 135.0f, 0.0f});
      camera->addComponent<CameraMain>();
      camera->addComponent<CameraTurner>();
    });
  }

  engine::Entity* label = nullptr;
  engine::Entity* camera = nullptr;
};

TEST_F(UnitObjectGuiTest, FacesTheWayTheCameraLooksAfterEachLateUpdate) {
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    frames(1);
    expectSameDirection(label->transform().forward(), camera->transform().forward());
  }
}

}  // namespace
