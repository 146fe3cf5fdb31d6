// Real frames of an engine-built world in a window: the picture has its size and content, canvas
// text lands exactly in the text elements' rectangles, the shaders also build as GLES 3.0, and
// mouse presses reach the canvas and the joystick.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "alloc_counter.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "frontend/desktop_frontend.hpp"
#include "gui/support/demo_world.hpp"
#include "gui/support/picture.hpp"
#include "gui/support/window_run.hpp"

namespace frontend::testing {
namespace {

const glm::ivec2 kSize{540, 960};
constexpr float kStep = 1.0f / 60.0f;

struct ClickCounter {
  int clicks = 0;
  void onClick() { ++clicks; }
};

class DemoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { open(false); }

  void open(bool gles) {
    FrontendOptions options;
    options.windowSize = kSize;
    options.vsync = false;
    options.sound = false;
    options.gles = gles;
    std::string error;
    window = DesktopFrontend::open(options, content, error);
    ASSERT_NE(window, nullptr) << error;
  }

  // A fresh run of the demo world, `frames` fixed steps long.
  void start() {
    runtime = std::make_unique<engine::Runtime>(worlds, engine::Services{});
    window->attach(*runtime);
    runtime->loadWorld("Demo");
  }
  void frames(int count) { runWindowFrames(*window, *runtime, count, kStep); }
  Picture shoot(const std::string& name) { return shootWindow(*window, name); }
  std::vector<engine::Rect> textAreas() {
    std::vector<engine::Rect> areas;
    for (const engine::Text* text : runtime->world()->findAll<engine::Text>()) {
      engine::Rect r = text->entity().getComponent<engine::RectTransform>()->screenRect();
      r.min -= glm::vec2(3.0f);  // antialiased edges and descenders
      r.max += glm::vec2(3.0f);
      areas.push_back(r);
    }
    return areas;
  }
  // Mouse events as SDL delivers them, in window points (y down).
  void mouse(Uint32 type, glm::vec2 screen) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(screen.x);
    const int y = kSize.y - static_cast<int>(screen.y);
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
    }
    SDL_PushEvent(&e);
  }

  engine::TypeRegistry types;
  engine::ContentLibrary content{types};
  DemoWorldSource worlds{0};
  // Declared before the runtime so that it is destroyed after it.
  std::unique_ptr<DesktopFrontend> window;
  std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(DemoWindowTest, TheScreenshotHasTheWindowSizeAndShowsSkySeaAndCanvas) {
  start();
  frames(10);
  const Picture p = shoot("demo.png");
  ASSERT_EQ(p.width, kSize.x);
  ASSERT_EQ(p.height, kSize.y);
  EXPECT_GT(p.distinctColours(), 200u);
  EXPECT_GT(window->lastFrame().meshInstances, 5);
  // The top bar's dark panel lies over the sky.
  const glm::ivec3 bar = p.at(270, 10);
  EXPECT_LT(bar.r + bar.g + bar.b, 300);
  // The sea lies beyond the island, between the top bar and the beach, and is blue.
  const glm::ivec3 sea = p.at(270, 180);
  EXPECT_GT(sea.b, sea.r + 20);
  // The meadow in the middle is lit green.
  const glm::ivec3 meadow = p.at(270, 700);
  EXPECT_GT(meadow.g, meadow.r + 40);
  EXPECT_GT(meadow.g, meadow.b + 40);
}

TEST_F(DemoWindowTest, CanvasTextIsDrawnExactlyInsideTheTextRectangles) {
  start();
  frames(10);
  const Picture withText = shoot("demo-text.png");
  const auto areas = textAreas();
  ASSERT_EQ(areas.size(), 2u) << "the title and the button label";
  window->toggles().canvasText = false;
  start();
  frames(10);
  const Picture without = shoot("demo-no-text.png");
  window->toggles().canvasText = true;
  const Difference d = difference(withText, without, areas);
  EXPECT_GT(d.total, 400u) << "the title and the button label show";
  EXPECT_EQ(d.inside, d.total) << "nothing but text changes, and only inside text elements";
}

TEST_F(DemoWindowTest, APressAndReleaseOnTheButtonClicksIt) {
  start();
  frames(2);
  auto* button = runtime->world()->findFirst<engine::Button>();
  ASSERT_NE(button, nullptr);
  ClickCounter counter;
  button->onClick.subscribe(&counter, &ClickCounter::onClick);
  const glm::vec2 centre =
      button->entity().getComponent<engine::RectTransform>()->screenRect().centre();
  mouse(SDL_MOUSEBUTTONDOWN, centre);
  mouse(SDL_MOUSEBUTTONUP, centre);
  frames(2);
  EXPECT_EQ(counter.clicks, 1);
  EXPECT_FALSE(runtime->world()->findFirst<engine::FloatingJoystick>()->pressed())
      << "the button took the press";
}

TEST_F(DemoWindowTest, APressOnOpenGroundWakesTheJoystickAndADragSteersIt) {
  start();
  frames(2);
  auto* stick = runtime->world()->findFirst<engine::FloatingJoystick>();
  ASSERT_NE(stick, nullptr);
  mouse(SDL_MOUSEBUTTONDOWN, {200.0f, 300.0f});
  frames(1);
  EXPECT_TRUE(stick->pressed());
  mouse(SDL_MOUSEMOTION, {200.0f, 500.0f});
  frames(1);
  EXPECT_GT(stick->Vertical(), 0.9f) << "dragged upwards on screen";
  const Picture held = shoot("demo-joystick.png");
  mouse(SDL_MOUSEBUTTONUP, {200.0f, 500.0f});
  frames(1);
  EXPECT_FALSE(stick->pressed());
  const Picture released = shoot("demo-joystick-released.png");
  // The ring around the point where the thumb went down lightens the scene under it.
  const int ringX = 200 + static_cast<int>(stick->handleRangePixels() * 0.92f);
  const int ringY = kSize.y - 300;
  const glm::ivec3 on = held.at(ringX, ringY);
  const glm::ivec3 off = released.at(ringX, ringY);
  EXPECT_GT(on.r + on.g + on.b, off.r + off.g + off.b + 60);
}

TEST_F(DemoWindowTest, AWarmedUpFrameAllocatesNothing) {
  start();
  frames(30);
  const std::size_t before = allocationCount();
  frames(30);
  EXPECT_EQ(allocationCount() - before, 0u);
}

TEST(GlesWindow, TheSameShadersBuildAndDrawAsGles3) {
  engine::TypeRegistry types;
  engine::ContentLibrary content{types};
  DemoWorldSource worlds{0};
  FrontendOptions options;
  options.windowSize = kSize;
  options.vsync = false;
  options.sound = false;
  options.gles = true;
  std::string error;
  auto window = DesktopFrontend::open(options, content, error);
  ASSERT_NE(window, nullptr) << error;
  {
    engine::Runtime runtime(worlds, engine::Services{});
    window->attach(runtime);
    runtime.loadWorld("Demo");
    for (int i = 0; i < 3; ++i) runtime.frame(kStep);
    const auto file = outputFolder() / "demo-gles.png";
    ASSERT_TRUE(window->saveScreenshot(file, error)) << error;
    EXPECT_GT(Picture::load(file).distinctColours(), 200u);
  }
}

}  // namespace
}  // namespace frontend::testing
