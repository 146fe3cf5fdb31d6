/*
 * Feeds resource reports through the global event and checks the rows that the counter list builds
 * from a template. A first report of a name adds a row, and a later one changes that row's text in
 * place. The tests then follow row order, position and the scale punch of the amount text, running
 * frames where the punch needs time. Each test calls start before it reports, since the control
 * that makes the rows is created there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/unit_world.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/event_manager.hpp"
#include "game/ui/ui_resource.hpp"
#include "game/ui/ui_resource_control.hpp"

namespace {

// Makes the inherited members public, so the test can wire the template by hand and read the text
// of the rows made from it.
class TestRow : public UIResource {
 public:
  using UIResource::_icon;
  using UIResource::_text;
  using UIResource::_uiResourceConfigSO;
};
class TestControl : public UIResourceControl {
 public:
  using UIResourceControl::_uiResource;
};

// A counter list with its row template, fed through the inventory's hub event.
class UIResourceTest : public unit_test_support::UnitWorldTest {
 protected:
  UIResourceTest() {
    config.punchScale = 0.5f;
    config.durationPunchScale = 1.0f;
  }

  // The template stands outside the list, so the list's children are just the rows that were made.
  // Its height of 80 is what the position check counts in.
  void start() {
    startWorld([this](engine::World& world) {
      engine::Entity& rowTemplate = world.createEntity("RowTemplate");
      rowTemplate.addComponent<engine::RectTransform>().setSizeDelta({0.0f, 80.0f});
      auto& row = rowTemplate.addComponent<TestRow>();
      row._uiResourceConfigSO = &config;
      row._icon = &world.createEntity("Icon", &rowTemplate).addComponent<engine::Image>();
      row._text = &world.createEntity("Amount", &rowTemplate).addComponent<engine::Text>();
      engine::Entity& counters = world.createEntity("Resources");
      // Has to be the first child of the control's entity, because that is where the control puts
      // its rows.
      list = &world.createEntity("List", &counters);
      control = &counters.addComponent<TestControl>();
      control->_uiResource = &row;
    });
  }

  static void report(const std::string& name, const engine::Sprite* icon, int amount) {
    EventManager::OnUpdateResourceGUI.raise(name, icon, amount);
  }
  std::vector<std::string> rowTexts() const {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < list->childCount(); ++i) {
      texts.push_back(list->child(i)->getComponent<TestRow>()->_text->text());
    }
    return texts;
  }
  // The name must have been reported already: row() gives null for an unknown one, and the result
  // is used unchecked. The cast holds because rows are made from a TestRow template.
  glm::vec3 textScale(const std::string& name) const {
    return static_cast<TestRow*>(control->row(name))->_text->transform().localScale();
  }

  UIResourceConfigSO config;
  engine::Sprite wood;  // drawn, no id
  engine::Entity* list = nullptr;
  TestControl* control = nullptr;
};

TEST_F(UIResourceTest, RowsAppearInTheOrderOfFirstReportsUnderTheFirstChild) {
  start();
  report("wood", &wood, 3);
  report("coin", nullptr, 5);
  // The second wood report overwrites 3 with 4 and keeps the row in first place, so the texts read
  // 4, 5 and not 3, 5, 4.
  report("wood", &wood, 4);
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"4", "5"}));
  frames(2);
  report("gold", nullptr, 1);  // first reported after start-up
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"4", "5", "1"}));
  EXPECT_EQ(control->row("metal"), nullptr);
  // Each row stands one row's height below the one reported before it, named by its resource.
  for (std::size_t i = 0; i < list->childCount(); ++i) {
    const auto* rect = list->child(i)->getComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // With a height of 80, the three rows stand at 0, -80 and -160.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -80.0f * static_cast<float>(i));
  }
  EXPECT_EQ(list->child(1)->name(), "coin");
}

TEST_F(UIResourceTest, ACountPunchesOnlyOnceTheRowHasHadItsFirstFrame) {
  struct Step {
    const char* name;
    bool stopTime;  // the punch ignores the time scale
  };
  start();
  report("wood", &wood, 1);  // before the row's first frame
  frames(1);
  EXPECT_EQ(textScale("wood"), glm::vec3(1.0f)) << "the start-up count does not punch";

  // Both steps report the same amount of 2, so the second also shows that an unchanged count still
  // punches.
  for (const Step& step : {Step{"running", false}, Step{"stopped", true}}) {
    SCOPED_TRACE(step.name);
    // Time stays stopped from here to the end of the test, so the quick changes below are replayed
    // on unscaled time as well.
    if (step.stopTime) world().runtime().time().setTimeScale(0.0f);
    report("wood", &wood, 2);
    frames(1);
    EXPECT_NE(textScale("wood"), glm::vec3(1.0f));
    frames(4);
    EXPECT_EQ(textScale("wood"), glm::vec3(1.0f)) << "a punch ends where it began";
  }

  // Changes faster than the punch replay it from the start instead of stacking.
  for (int i = 0; i < 3; ++i) {
    // Each report arrives while the punch before it is still running. If a replay took the current
    // scale as its base, the text would not come back to exactly 1.
    report("wood", &wood, 10 + i);
    frames(1);
  }
  frames(4);
  EXPECT_EQ(textScale("wood"), glm::vec3(1.0f));
}

}  // namespace
