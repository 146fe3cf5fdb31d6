/*
 * Plays small JSON scenarios through the scenario runner against a world written to a temporary
 * folder, and checks both what passes and how failures read. Each test writes world W, then a
 * runner starts the app on it and works through the steps, collecting failures as text instead of
 * stopping at the first one. The last test looks at the runner's record of events instead:
 * expectations are answered from it, and its size must not depend on how long the scenario ran.
 */
#include "app/scenario_runner.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// A world "W" with a button that finishes the tutorial, optionally under a shade that covers it.
class ScenarioRunnerTest : public ::testing::Test {
 protected:
  // The random number in the folder name keeps tests that run at the same time apart. Island is an
  // empty world, there so that finishing the tutorial has a world to load.
  void SetUp() override {
    root_ =
        fs::temp_directory_path() / ("island-scenario-" + std::to_string(std::random_device{}()));
    fs::create_directories(root_ / "content/worlds");
    std::ofstream(root_ / "content/worlds/Island.json") << R"({"name": "Island", "entities": []})";
  }
  void TearDown() override { fs::remove_all(root_); }

  // The shade comes after the button among the canvas's children and its anchors span the whole
  // canvas, so its image lies over the button. Its text starts with a comma because it is spliced
  // in as a second element of the children array.
  void writeWorld(bool shaded) {
    const std::string shade = shaded ? R"(, {"name": "Shade", "components": [
          {"type": "engine::RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
          {"type": "engine::Image"}]})"
                                     : "";
    std::ofstream(root_ / "content/worlds/W.json") << R"({"name": "W", "entities": [
      {"name": "Managers", "components": [{"type": "LevelManager", "fields": {
        "_openWorldScene": "Island", "_tutorialWorldScene": "W", "_testScene": "Test"}}]},
      {"name": "Canvas", "components": [
        {"type": "engine::Canvas", "fields": {"referenceResolution": [1080, 1920]}},
        {"type": "engine::RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}}],
       "children": [
        {"name": "Finish", "components": [
          {"type": "engine::RectTransform", "fields": {"sizeDelta": [300, 120]}},
          {"type": "engine::Image"},
          {"type": "engine::Button", "fields": {"listeners": [
            {"target": "Managers", "component": "LevelManager", "method": "FinishTutorial"}]}}]})" +
                                                          shade + R"(]}]})";
  }

  island::AppSettings settings() const {
    island::AppSettings settings;
    settings.contentDir = root_ / "content";
    settings.dataDir = root_ / "data";
    settings.startWorld = "W";
    return settings;
  }

  // The runner, and the app with it, is gone when this returns; just the result is kept. A test
  // that needs the record afterwards builds its own runner.
  island::ScenarioResult play(const char* steps) {
    island::ScenarioRunner runner(settings());
    return runner.run(engine::Json::parse(steps));
  }

  fs::path root_;
};

TEST_F(ScenarioRunnerTest, ClickingAButtonByPathRunsItsAuthoredListener) {
  writeWorld(/*shaded=*/false);
  const auto result = play(R"({"steps": [
    {"do": "start"}, {"do": "frames", "count": 2},
    {"do": "click", "entity": "Canvas/Finish"},
    {"do": "frames", "count": 1},
    {"expect": "world", "equals": "Island"},
    {"expect": "analytics", "name": "tutorial", "params": {"scene": "01_completed"}, "count": 1}
  ]})");
  EXPECT_TRUE(result.passed()) << ::testing::PrintToString(result.failures);
  EXPECT_EQ(result.stepsRun, 6);
}

// The blocked click is not a failure in itself: it shows up at step 5, where the world is still W.
// The run goes on to step 6, whose missing entity is the second failure.
TEST_F(ScenarioRunnerTest, AShadeOverTheButtonBlocksTheClickAndFailuresAreReported) {
  writeWorld(/*shaded=*/true);
  const auto result = play(R"({"steps": [
    {"do": "start"}, {"do": "frames", "count": 2},
    {"do": "click", "entity": "Canvas/Finish"},
    {"do": "frames", "count": 1},
    {"expect": "world", "equals": "Island"},
    {"do": "click", "entity": "Canvas/Nowhere"}
  ]})");
  ASSERT_EQ(result.failures.size(), 2u) << ::testing::PrintToString(result.failures);
  EXPECT_NE(result.failures[0].find("step 5 (world): the world is 'W'"), std::string::npos);
  EXPECT_NE(result.failures[1].find("no entity 'Canvas/Nowhere'"), std::string::npos);
}

// No frames step follows the click, since the until steps run the frames themselves. Step 5 sees
// Island arrive; step 6 then waits for W, which does not come back, and fails after 0.5 s with the
// world it last saw. Step 7 fails because nothing was pressed.
TEST_F(ScenarioRunnerTest, UntilWaitsForItsConditionAndReportsTheLastSeenWhenTimeRunsOut) {
  writeWorld(/*shaded=*/false);
  const auto result = play(R"({"steps": [
    {"do": "start"},
    {"until": {"expect": "active", "entity": "Canvas/Finish"}, "seconds": 1},
    {"expect": "timeScale", "equals": 1},
    {"do": "click", "entity": "Canvas/Finish"},
    {"until": {"expect": "world", "equals": "Island"}, "seconds": 1},
    {"until": {"expect": "world", "equals": "W"}, "seconds": 0.5},
    {"do": "release"}
  ]})");
  ASSERT_EQ(result.failures.size(), 2u) << ::testing::PrintToString(result.failures);
  EXPECT_NE(result.failures[0].find("step 6 (until world, 0.5 s): the world is 'Island'"),
            std::string::npos)
      << result.failures[0];
  EXPECT_NE(result.failures[1].find("step 7: no finger is down"), std::string::npos);
}

// A scenario that raises `rounds` times two quest events (two hub lines) and steps a frame, counts
// them three ways, forgets them and counts again; and asks once for what never came.
engine::Json roundsOfQuestEvents(int rounds) {
  engine::Json steps = engine::Json::array({{{"do", "start"}}});
  for (int i = 0; i < rounds; ++i) {
    steps.push_back({{"do", "raise"}, {"event", "OnQuestResource"}, {"args", {"Wood"}}});
    steps.push_back({{"do", "raise"}, {"event", "OnQuestResource"}, {"args", {"Stone"}}});
    steps.push_back({{"do", "frames"}, {"count", 1}});
  }
  // Builds an expectation of exactly n quest events. With a null what it leaves out the arguments,
  // so Wood and Stone both count: 20 rounds give 20, 20 and 40.
  const auto count = [](const char* what, int n) {
    engine::Json step = {{"expect", "hub"}, {"name", "OnQuestResource"}, {"count", n}};
    if (what != nullptr) step["args"] = {what};
    return step;
  };
  steps.push_back(count("Wood", rounds));
  steps.push_back(count("Stone", rounds));
  steps.push_back(count(nullptr, 2 * rounds));
  steps.push_back({{"until", count("Wood", rounds)}, {"seconds", 0.1}});
  // The one step meant to fail. Each round ends with Stone, so that is the last line the message
  // must quote.
  steps.push_back({{"expect", "hub"}, {"name", "OnQuestResource"}, {"args", {"Gold"}}});
  // Counting starts again from here: one Wood is raised, so Wood is 1, Stone 0 and the total 1.
  steps.push_back({{"do", "clearRecord"}});
  steps.push_back({{"do", "raise"}, {"event", "OnQuestResource"}, {"args", {"Wood"}}});
  steps.push_back(count("Wood", 1));
  steps.push_back(count("Stone", 0));
  steps.push_back(count(nullptr, 1));
  return {{"steps", steps}};
}

// Plays the same scenario with 20 and with 20000 rounds. Both must keep equally many lines, while
// linesSeen() shows that the long run really passed more through: at least 40000, two for each
// round, although the record was cleared near the end.
TEST_F(ScenarioRunnerTest, TheRecordStaysTheSameSizeHoweverLongTheScenarioRuns) {
  writeWorld(/*shaded=*/false);
  std::size_t kept[2] = {0, 0};
  std::size_t seen[2] = {0, 0};
  const int rounds[2] = {20, 20000};
  for (int i = 0; i < 2; ++i) {
    island::ScenarioRunner runner(settings());
    const auto result = runner.run(roundsOfQuestEvents(rounds[i]));
    ASSERT_EQ(result.failures.size(), 1u) << ::testing::PrintToString(result.failures);
    EXPECT_NE(result.failures[0].find(
                  "(hub): 'OnQuestResource' was never seen with [\"Gold\"]; last seen with "
                  "[\"Stone\"]"),
              std::string::npos)
        << result.failures[0];
    kept[i] = runner.record().size();
    seen[i] = runner.record().linesSeen();
  }
  EXPECT_GE(seen[1], 2u * rounds[1]);
  EXPECT_GT(seen[1], seen[0] * 100);
  EXPECT_EQ(kept[1], kept[0]) << "the record grew with the run";
  // The four distinct counts the expectations ask for, and the last quest line.
  EXPECT_EQ(kept[0], 5u);
}

}  // namespace
