/*
 * Checks that a touch casts a ray from the camera into the scene and logs the object it hits, and
 * that the ray's geometry matches the lens. The first test goes the whole way from a joystick
 * press through the running frames to the log text, which LogCapture collects. The second calls
 * ScreenPointToRay directly with a turned camera and compares angles and directions.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <memory>
#include <sstream>
#include <string>

#include "../support/unit_world.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "game/camera/camera_raycast.hpp"

namespace {

// Collects the log's plain lines for as long as it lives.
class LogCapture {
 public:
  LogCapture() : previous_(spdlog::default_logger()) {
    // The sink writes into lines_ by reference, so this object must outlive its use as the default
    // logger. The destructor puts the previous logger back before the members are destroyed.
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(lines_);
    // Only the message is kept, without time or level; the sink still ends each message with a
    // newline, which the expected text includes.
    sink->set_pattern("%v");
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
  }
  ~LogCapture() { spdlog::set_default_logger(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string text() const { return lines_.str(); }

 private:
  std::ostringstream lines_;
  std::shared_ptr<spdlog::logger> previous_;
};

class CameraRaycastTest : public unit_test_support::UnitWorldTest {
 protected:
  // The main camera ten units in front of a ball, looking at it; the screen is 1000 x 2000.
  void start() {
    startWorld([this](engine::World& world) {
      engine::Entity& camera = world.createEntity("MainCamera");
      camera.transform().setPosition({0, 0, -10});
      lens = &camera.addComponent<engine::Camera>();
      lens->setFieldOfView(60.0f);
      lens->setMain(true);
      probe = &camera.addComponent<CameraRaycast>();
      engine::Entity& target = world.createEntity("Target");
      target.addComponent<engine::SphereCollider>().setRadius(1.0f);
      joystick = &world.createEntity("Joystick").addComponent<engine::FloatingJoystick>();
      // Touches are given in these pixels, so (500, 1000) is the centre and its ray runs straight
      // at the ball.
      world.system<engine::CanvasSystem>().setScreenSize({1000.0f, 2000.0f});
    });
  }

  // Set anew by each start(), so they refer to the world built last.
  engine::Camera* lens = nullptr;
  CameraRaycast* probe = nullptr;
  engine::FloatingJoystick* joystick = nullptr;
};

TEST_F(CameraRaycastTest, ATouchThatBeginsLogsWhatItsRayHits) {
  struct Case {
    const char* name;
    glm::vec2 touch;
    bool active;
    std::string log;
  };
  const Case cases[] = {
      {"centre", {500, 1000}, true, "hit: Target\n"},
      {"corner misses", {0, 0}, true, ""},
      {"switched off", {500, 1000}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    probe->ActiveRaycast(c.active);
    // Created after start() so that messages from building the world stay out of the text.
    LogCapture log;
    joystick->press(0, c.touch);
    frames(3);  // held: only the frame it began counts
    EXPECT_EQ(log.text(), c.log);
  }
}

TEST_F(CameraRaycastTest, TheRayLeavesTheCameraThroughThePointOnTheScreen) {
  start();
  // Turns the view from +z to +x, so a ray that ignored the camera's rotation would fail the angle
  // checks.
  lens->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  const glm::vec3 forward = lens->transform().forward();
  struct Case {
    glm::vec2 pointer;
    float degreesOffForward;
  };
  // The 60 degree field of view is vertical, so the top and bottom edges each lie 30 degrees off
  // the centre.
  const Case cases[] = {{{500, 1000}, 0.0f}, {{500, 2000}, 30.0f}, {{500, 0}, 30.0f}};
  for (const Case& c : cases) {
    const auto ray = CameraRaycast::ScreenPointToRay(*lens, c.pointer, {1000, 2000});
    EXPECT_NEAR(ray.origin.z, -10.0f, 1e-5f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp. Near 1
    // a tiny error also grows to hundredths of a degree, hence the wide tolerance.
    EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(ray.direction, forward), -1.0f, 1.0f))),
                c.degreesOffForward, 0.05f)
        << c.pointer.x << ", " << c.pointer.y;
  }
  // The angles above are the same for both edges; only these signs tell up from down and right
  // from left.
  const auto top = CameraRaycast::ScreenPointToRay(*lens, {500, 2000}, {1000, 2000});
  EXPECT_GT(top.direction.y, 0.0f) << "y grows up the screen";
  const auto right = CameraRaycast::ScreenPointToRay(*lens, {1000, 1000}, {1000, 2000});
  EXPECT_GT(glm::dot(right.direction, lens->transform().right()), 0.0f);
}

}  // namespace
