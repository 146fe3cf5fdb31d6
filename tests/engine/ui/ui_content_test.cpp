// A menu written as content: the canvas types load by name, a button's authored listener finds
// its entity by path, and a tap on the built world calls it.
#include <gtest/gtest.h>

#include <fstream>

#include "../storage/temp_folder.hpp"
#include "../support/log_capture.hpp"
#include "canvas_fixture.hpp"
#include "engine/content/content_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/register_types.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui_test {
namespace {

// Takes a menu from JSON text to a working tap. The text is written to a temporary folder, a
// content library loads it using the registered types, and a world is built from it by name. After
// the world starts, one tap goes through its canvas input to the button, whose listener entry
// leads to a counter elsewhere in the tree. Types must be registered before the library loads, and
// the world built and started before the tap.
constexpr const char* kMenu = R"({"name": "Menu", "entities": [
  {"name": "Canvas", "components": [
     {"type": "engine::Canvas", "fields": {"referenceResolution": [1080, 1920], "match": 0}},
     {"type": "engine::RectTransform"}],
   "children": [
     {"name": "Start", "components": [
        {"type": "engine::RectTransform",
         "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                    "sizeDelta": [400, 120], "anchoredPosition": [0, 100]}},
        {"type": "engine::Image", "fields": {"sprite": "button_green", "color": [1, 1, 1, 0.5]}},
        {"type": "engine::Button",
         "fields": {"disabledSprite": "button_grey",
                    "listeners": [{"target": "Canvas/Counter",
                                   "component": "engine::ui_test::ClickCounter",
                                   "method": "Count"}]}}],
      "children": [
        {"name": "Label", "components": [
           {"type": "engine::RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                        "sizeDelta": [0, 0]}},
           {"type": "engine::Text", "fields": {"text": "开始", "fontSize": 48, "alignment": 4}}]}]},
     {"name": "Counter", "components": [{"type": "engine::ui_test::ClickCounter"}]},
     {"name": "Stick", "components": [
        {"type": "engine::RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0.5],
                                                     "sizeDelta": [0, 0]}},
        {"type": "engine::FloatingJoystick", "fields": {"handleRange": 150, "deadZone": 0.2,
                                                        "axes": 0}}]}]}]})";

TEST(UiContentTest, AMenuFromContentTakesTapsAndCallsItsAuthoredListener) {
  test_support::LogCapture log;
  test_support::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "worlds");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the library reads it.
  std::ofstream(folder.path() / "worlds" / "menu.json") << kMenu;
  TypeRegistry types;
  registerUiTypes(types);
  // The menu names this test's own component by its type string, so it is registered beside the UI
  // types.
  types.component<ClickCounter>();
  ContentLibrary library(types);
  ASSERT_TRUE(library.load(folder.path()));

  Time time;
  World world(time, "Menu");
  ASSERT_TRUE(library.buildWorld("Menu", world)) << log.text();
  world.start();
  auto& input = world.system<CanvasInput>();
  // The centre of the button, which also lies within the stick's area, the lower half of the
  // canvas.
  input.tap({540, 160});
  // Runs the input system by hand, as no Runtime drives frames here.
  input.input(world);

  EXPECT_EQ(world.findEntity("Canvas/Counter")->getComponent<ClickCounter>()->clicks, 1);
  const Entity& start = *world.findEntity("Canvas/Start");
  // The anchor is at x = 0.5 * 1080 = 540 and y = 0. The centred pivot spreads the width of 400
  // from 340 to 740; the bottom pivot, raised by 100, puts the height of 120 from 100 to 220.
  EXPECT_EQ(start.getComponent<RectTransform>()->screenRect(), (Rect{{340, 100}, {740, 220}}));
  EXPECT_EQ(start.getComponent<Image>()->color().a, 0.5f);
  EXPECT_EQ(world.findEntity("Canvas/Start/Label")->getComponent<Text>()->text(), "开始");
  const auto& stick = *world.findEntity("Canvas/Stick")->getComponent<FloatingJoystick>();
  EXPECT_EQ(stick.handleRange(), 150.0f);
  EXPECT_FALSE(stick.pressed()) << "the button above the stick area took the tap";
}

}  // namespace
}  // namespace engine::ui_test
