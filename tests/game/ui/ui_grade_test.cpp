/*
 * Opens the rating prompt by a level number or by a direct call, presses its buttons and watches
 * the active flags, the time scale and the analytics reports. The component sits on the root,
 * outside the prompt entity it switches, so it can still hear events while the prompt is hidden.
 * Opening stops time and each answer starts it again, so every round in the second test leaves the
 * world ready for the next.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/component_type_maker.hpp"
#include "engine/core/runtime.hpp"
#include "game/core/event_manager.hpp"
#include "game/first_mono_installer.hpp"
#include "game/ui/ui_grade.hpp"
#include "hud_world.hpp"

namespace {

class TestGrade : public UIGrade {
 public:
  using UIGrade::_background;
  using UIGrade::_backgroundParent;
  using UIGrade::_excellentBtn;
  using UIGrade::_exitBtn;
  using UIGrade::_levelNumberForOpen;
  using UIGrade::_notVerryBtn;
};

// The rating prompt: its first child holds the shade and the window with the three buttons.
class UIGradeTest : public player_test_support::PlayerWorldTest {
 protected:
  void start() {
    startWorld([this](engine::World& world) {
      world.createEntity("Installer").addComponent<FirstMonoInstaller>();
      world.createEntity("Time").addComponent<TimeManager>();
      engine::Entity& root = world.createEntity("RatingPrompt");
      grade = &root.addComponent<TestGrade>();
      // The prompt must open for exactly this number; the first test also tries one below and one
      // above it.
      grade->_levelNumberForOpen = 2;
      prompt = &world.createEntity("Prompt", &root);
      grade->_background = &world.createEntity("Shade", prompt).addComponent<engine::Image>();
      window = &world.createEntity("Window", prompt);
      // Not 1, so a window that returns to its authored size can be told from one that is merely
      // set to full scale.
      window->transform().setLocalScale(glm::vec3(2.0f));
      grade->_backgroundParent = &window->transform();
      // Captures by reference and uses window, so it may only be called once the window entity
      // exists.
      auto button = [&](const char* name) {
        engine::Entity& entity = world.createEntity(name, window);
        entity.addComponent<engine::Image>();
        return &entity.addComponent<engine::Button>();
      };
      grade->_excellentBtn = excellent = button("Excellent");
      grade->_notVerryBtn = notVery = button("NotVery");
      grade->_exitBtn = exit = button("Exit");
    });
  }
  float timeScale() { return world().runtime().time().timeScale(); }

  TestGrade* grade = nullptr;
  engine::Entity* prompt = nullptr;
  engine::Entity* window = nullptr;
  engine::Button* excellent = nullptr;
  engine::Button* notVery = nullptr;
  engine::Button* exit = nullptr;
};

TEST_F(UIGradeTest, OpensOnlyWhenTheLevelNumberReachesItsValue) {
  start();
  EXPECT_FALSE(prompt->activeSelf());
  EXPECT_FALSE(window->activeSelf());
  struct Case {
    int levelNumber;
    bool opens;
  };
  // 3 comes before 2 to show that a number past the value does not open the prompt either. The
  // opening case has to be last, since it leaves the prompt open and time stopped.
  for (const Case c : {Case{1, false}, Case{3, false}, Case{2, true}}) {
    SCOPED_TRACE(c.levelNumber);
    EventManager::OnChangeLevel.raise(c.levelNumber);
    frames(3);
    EXPECT_EQ(prompt->activeSelf(), c.opens);
    EXPECT_EQ(window->activeSelf(), c.opens);
    EXPECT_EQ(timeScale(), c.opens ? 0.0f : 1.0f);
  }
  EXPECT_EQ(window->transform().localScale(), glm::vec3(2.0f)) << "scaled back in, unscaled";
}

TEST_F(UIGradeTest, EachAnswerReportsItsRateClosesThePromptAndResumesTime) {
  start();
  // Holds the addresses of the fixture's pointers, followed only at the click. Leaving by the exit
  // button is an answer too and reports rate 0.
  const std::pair<engine::Button**, int> answers[] = {{&excellent, 5}, {&notVery, 1}, {&exit, 0}};
  for (const auto& [button, rate] : answers) {
    SCOPED_TRACE(rate);
    // Drops the report of the round before, so a size of 1 below means one report for this press.
    analytics.clear();
    // Goes past the level number, and opens the same prompt three times in one world, so closing
    // must leave it fit to open again.
    grade->Open();
    frames(3);
    ASSERT_TRUE((*button)->click());
    const auto reports = analytics.reports("rate_us");
    ASSERT_EQ(reports.size(), 1u);
    // Compared as parsed JSON, so spacing does not matter but the type does: the rate has to be
    // the number 5, not the text "5".
    EXPECT_EQ(nlohmann::json::parse(reports[0].json), nlohmann::json({{"rate", rate}}));
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(timeScale(), 1.0f);
  }
}

}  // namespace
