// The runner's step kinds beyond the flows of scenario_runner_test.cpp: steps written wrongly,
// unknown kinds, entity, tolerance, sequence and capture expectations, placing, content of a
// scenario's own and field overrides, and saves made while a run stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <tuple>

#include "app/scenario_runner.hpp"
#include "engine/core/world.hpp"
#include "game/core/save_data_managar.hpp"

namespace {

namespace fs = std::filesystem;

// A world "W": a level manager whose tutorial ends in "Island", a canvas with a button that
// ends it and a board of two rows, and a plain marker at (1, 2, 3).
constexpr const char* kWorld = R"({"name": "W", "entities": [
  {"name": "Managers", "components": [{"type": "LevelManager", "fields": {
    "_openWorldScene": "Island", "_tutorialWorldScene": "W", "_testScene": "Test"}}]},
  {"name": "Marker", "position": [1, 2, 3]},
  {"name": "Canvas", "components": [
    {"type": "engine::Canvas", "fields": {"referenceResolution": [1080, 1920]}},
    {"type": "engine::RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}}],
   "children": [
    {"name": "Finish", "components": [
      {"type": "engine::RectTransform", "fields": {"sizeDelta": [300, 120]}},
      {"type": "engine::Image"},
      {"type": "engine::Button", "fields": {"listeners": [
        {"target": "Managers", "component": "LevelManager", "method": "FinishTutorial"}]}}]},
    {"name": "Board", "children": [{"name": "Row0"}, {"name": "Row1"}]}]}]})";

// Gives each test a temporary folder with content of its own, and ways to play a scenario over it.
// The saves go to a data folder beside the content, so runs within one test share them and
// separate tests do not.
class ScenarioStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("island-steps-" + std::to_string(std::random_device{}()));
    writeContent(root_ / "content", kWorld);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Takes the folder as a parameter so that a test can lay out a second content tree next to the
  // default one. Island is written each time, because the level manager in kWorld names it as the
  // world that follows the tutorial.
  static void writeContent(const fs::path& folder, const std::string& world) {
    fs::create_directories(folder / "worlds");
    std::ofstream(folder / "worlds/Island.json") << R"({"name": "Island", "entities": []})";
    std::ofstream(folder / "worlds/W.json") << world;
  }

  island::AppSettings settings() const {
    island::AppSettings settings;
    settings.contentDir = root_ / "content";
    settings.dataDir = root_ / "data";
    settings.startWorld = "W";
    return settings;
  }

  // root_ is handed over as the folder from which a scenario's own relative paths start, such as
  // "content": "fixtures/own". The runner ends with the call, so tests that need its record or its
  // app afterwards create one themselves.
  island::ScenarioResult play(const engine::Json& scenario) {
    island::ScenarioRunner runner(settings());
    return runner.run(scenario, root_);
  }
  // The steps after a start and a frame.
  island::ScenarioResult playStarted(const engine::Json& steps) {
    // These two steps come first, so the first step a test passes in is reported as step 3. The
    // frame matters: the world is there to be looked at only after it.
    engine::Json all = engine::Json::parse(R"([{"do": "start"}, {"do": "frames", "count": 1}])");
    for (const engine::Json& step : steps) all.push_back(step);
    return play({{"steps", all}});
  }

  fs::path root_;
};

// Malformed text throws here, in the test itself, and does not become a failure of the scenario.
engine::Json step(const char* text) {
  return engine::Json::parse(text);
}

// One step after a start; what it must fail with ("" when it must hold).
struct StepCase {
  const char* step;
  // A part of the expected message, not the whole of it, so a case can leave out the wording it
  // does not care about.
  const char* failure;
};

// Plays each case as the third step of a scenario of its own.
class StepCases : public ScenarioStepsTest {
 protected:
  // A case passes through its own runner, so a failure cannot carry over into the next one. A
  // wrongly written step still counts as run, hence 3 steps in either outcome. An unexpected
  // number of failures ends the whole list, because ASSERT_EQ returns from this function and
  // failures[0] could not be read.
  void expectEachCase(const std::vector<StepCase>& cases) {
    for (const StepCase& c : cases) {
      const auto result = playStarted(engine::Json::array({step(c.step)}));
      EXPECT_EQ(result.stepsRun, 3) << c.step;
      if (std::string(c.failure).empty()) {
        EXPECT_TRUE(result.passed()) << c.step << ": " << ::testing::PrintToString(result.failures);
        continue;
      }
      ASSERT_EQ(result.failures.size(), 1u)
          << c.step << ": " << ::testing::PrintToString(result.failures);
      EXPECT_NE(result.failures[0].find(c.failure), std::string::npos)
          << c.step << "\n  failed with: " << result.failures[0] << "\n  expected: " << c.failure;
    }
  }
};

// The size is the array [300, 120], so /0 and /1 are its valid pointers: /1 gives 120 and holds,
// while /2 is past the end and /x is no index. The pointer "0" lacks the leading slash, and in
// "~2" the tilde is not followed by 0 or 1, as JSON pointers require. The other cases give a value
// of the wrong type, and the message must quote the key at fault.
TEST_F(StepCases, StepsWrittenWronglyFailAsTheirStepSayingWhatWasSeen) {
  expectEachCase({
      // A pointer into an array-valued field by member name, past its end, and not a pointer.
      {R"({"expect": "field", "entity": "Canvas/Finish", "component": "engine::RectTransform",
               "field": "sizeDelta", "pointer": "/x", "equals": 300})",
       "step 3 (field): nothing at /x of [300.0,120.0]"},
      {R"({"expect": "field", "entity": "Canvas/Finish", "component": "engine::RectTransform",
               "field": "sizeDelta", "pointer": "/2", "equals": 300})",
       "nothing at /2 of [300.0,120.0]"},
      {R"({"expect": "field", "entity": "Canvas/Finish", "component": "engine::RectTransform",
               "field": "sizeDelta", "pointer": "0", "equals": 300})",
       "\"pointer\" \"0\" is not a JSON pointer"},
      {R"({"expect": "field", "entity": "Canvas/Finish", "component": "engine::RectTransform",
               "field": "sizeDelta", "pointer": "/1", "equals": 120})",
       ""},
      {R"({"expect": "save", "key": "LevelManager", "pointer": "/sceneName/0", "equals": "W"})",
       "nothing at /sceneName/0 of {"},
      {R"({"expect": "position", "entity": "Marker", "equals": ["a", 2, 3]})",
       "\"equals\" must be [x, y, z], not [\"a\",2,3]"},
      {R"({"expect": "position", "entity": "Marker", "equals": [1, 2, 3], "within": "close"})",
       "\"within\" must be a number, not \"close\""},
      {R"({"expect": "hub", "name": "OnLoadLevel", "count": "none"})",
       "\"count\" must be a whole number, not \"none\""},
      {R"({"expect": "save", "key": "LevelManager", "exists": "yes"})",
       "\"exists\" must be true or false"},
      {R"({"expect": "active", "entity": 7})", "\"entity\" must be a string, not 7"},
      {R"({"do": "frames", "count": 1.5})", "step 3: \"count\" must be a whole number"},
      {R"({"until": {"expect": "field", "entity": "Canvas/Finish",
               "component": "engine::RectTransform", "field": "sizeDelta", "pointer": "~2"},
               "seconds": 30})",
       "step 3 (until field, 30.0 s): \"pointer\" \"~2\" is not a JSON pointer"},
  });
}

// The tolerance applies to each number of an array: 300.4 and 119.7 are 0.4 and 0.3 away from 300
// and 120, so 0.5 accepts them and 0.1 does not. Without "within" the same values fail. The last
// cases ask units' questions of the plain marker, and the misspelt state is reported before the
// marker's not being a unit.
TEST_F(StepCases, EntitiesChildrenAndToleranceHoldOrSayWhatWasThere) {
  expectEachCase({
      {R"({"expect": "entity", "entity": "Canvas/Board", "children": 2})", ""},
      {R"({"expect": "entity", "entity": "Canvas/Board", "children": 3})",
       "'Canvas/Board' has 2 child(ren)"},
      {R"({"expect": "entity", "entity": "Canvas/Board/Row2", "exists": false})", ""},
      {R"({"expect": "entity", "entity": "Canvas/Board/Row1", "exists": false})",
       "'Canvas/Board/Row1' exists"},
      {R"({"expect": "entity", "entity": "Canvas/Board/Row2"})", "no entity 'Canvas/Board/Row2'"},
      {R"({"expect": "field", "entity": "Canvas/Finish", "component": "engine::RectTransform",
               "field": "sizeDelta", "equals": [300.4, 119.7], "within": 0.5})",
       ""},
      {R"({"expect": "field", "entity": "Canvas/Finish", "component": "engine::RectTransform",
               "field": "sizeDelta", "equals": [300.4, 119.7], "within": 0.1})",
       "the value is [300.0,120.0]"},
      {R"({"expect": "field", "entity": "Canvas/Finish", "component": "engine::RectTransform",
               "field": "sizeDelta", "equals": [300.4, 119.7]})",
       "the value is [300.0,120.0]"},
      {R"({"expect": "value", "entity": "Managers", "component": "LevelManager",
               "value": "data", "equals": 1})",
       "no value 'data' of LevelManager there"},
      {R"({"expect": "state", "entity": "Marker", "equals": "idle"})", "'Marker' is not a unit"},
      {R"({"expect": "state", "entity": "Marker", "equals": "sleeping"})",
       "\"equals\" must name a unit state"},
      {R"({"do": "hit", "entity": "Marker", "damage": 5})", "'Marker' is not a unit with health"},
  });
}

// The marker starts at (1, 2, 3) and is placed 5 further along z, at (1, 2, 8). Step 8 allows a
// distance of 4 and fails at 5. Step 9 captures under the same name again, which replaces the old
// position, so step 10 finds an offset of zero. Step 11 has no "relativeTo", so its place is
// absolute, and step 12 sees (-1, 0, 0) minus (1, 2, 8), which is (-2, -2, -8). Step 13 names a
// position that was not captured.
TEST_F(StepCases, PositionsAreCheckedAndPlacedRelativeToCapturedOnes) {
  const auto result = playStarted(engine::Json::parse(R"([
    {"do": "capture", "name": "start", "entity": "Marker"},
    {"do": "place", "entity": "Marker", "relativeTo": "start", "at": [0, 0, 5]},
    {"expect": "position", "entity": "Marker", "equals": [1, 2, 8]},
    {"expect": "position", "entity": "Marker", "relativeTo": "start", "equals": [0, 0, 5]},
    {"expect": "position", "entity": "Marker", "relativeTo": "start", "minDistance": 4.9, "maxDistance": 5.1},
    {"expect": "position", "entity": "Marker", "relativeTo": "start", "maxDistance": 4},
    {"do": "capture", "name": "start", "entity": "Marker"},
    {"expect": "position", "entity": "Marker", "relativeTo": "start", "equals": [0, 0, 0]},
    {"do": "place", "entity": "Marker", "at": [-1, 0, 0]},
    {"expect": "position", "entity": "Marker", "relativeTo": "start", "equals": [0, 0, 0]},
    {"expect": "position", "entity": "Marker", "relativeTo": "elsewhere", "equals": [0, 0, 0]}
  ])"));
  ASSERT_EQ(result.failures.size(), 3u) << ::testing::PrintToString(result.failures);
  EXPECT_NE(result.failures[0].find("step 8 (position): the position is [1.0,2.0,8.0] "
                                    "([0.0,0.0,5.0] from 'start'), 5.0 away"),
            std::string::npos)
      << result.failures[0];
  EXPECT_NE(result.failures[1].find("step 12 (position): the position is [-1.0,0.0,0.0] "
                                    "([-2.0,-2.0,-8.0] from 'start')"),
            std::string::npos)
      << result.failures[1];
  EXPECT_NE(result.failures[2].find("step 13 (position): no position was captured as 'elsewhere'"),
            std::string::npos)
      << result.failures[2];
}

// Kinds are checked over the whole list before anything runs, including the one inside an until,
// so the four bad steps are reported together and even the valid start is not played. The missing
// SaveData folder confirms it from outside the runner.
TEST_F(ScenarioStepsTest, UnknownKindsFailTheScenarioBeforeItsFirstStep) {
  const auto result = play(engine::Json::parse(R"({"freshData": true, "steps": [
    {"do": "start"},
    {"do": "jump"},
    {"expect": "colour", "equals": "red"},
    {"until": {"expect": "weather"}},
    5
  ]})"));
  EXPECT_EQ(result.stepsRun, 0);
  ASSERT_EQ(result.failures.size(), 4u) << ::testing::PrintToString(result.failures);
  EXPECT_NE(result.failures[0].find("step 2: unknown step \"jump\"; the actions are start, "),
            std::string::npos)
      << result.failures[0];
  EXPECT_NE(result.failures[1].find("step 3 (colour): unknown expectation; the expectations are "
                                    "world, "),
            std::string::npos)
      << result.failures[1];
  EXPECT_NE(result.failures[2].find("step 4 (weather): unknown expectation"), std::string::npos);
  EXPECT_NE(result.failures[3].find("step 5: a step is an object"), std::string::npos);
  EXPECT_FALSE(fs::exists(root_ / "data/SaveData")) << "a step ran";
}

// Rounds of three quest events (Wood, Stone, Gold), then the button ends the tutorial.
engine::Json questRounds(int rounds, const engine::Json& checks) {
  // The checks are appended last, after every event they ask about has been raised. With 3 rounds
  // that is 2 opening steps, 9 raises, the click and a frame, so the first check is step 14.
  engine::Json steps = engine::Json::array({{{"do", "start"}}, {{"do", "frames"}, {"count", 2}}});
  for (int i = 0; i < rounds; ++i) {
    for (const char* resource : {"Wood", "Stone", "Gold"}) {
      steps.push_back({{"do", "raise"}, {"event", "OnQuestResource"}, {"args", {resource}}});
    }
  }
  steps.push_back({{"do", "click"}, {"entity", "Canvas/Finish"}});
  steps.push_back({{"do", "frames"}, {"count", 1}});
  for (const engine::Json& check : checks) steps.push_back(check);
  return {{"steps", steps}};
}

// Without a count, one matching line is enough. The same object serves as a check of its own and
// as a link in a sequence.
engine::Json quest(const char* resource) {
  return {{"expect", "hub"}, {"name", "OnQuestResource"}, {"args", {resource}}};
}

// The links must match in the order given, each on a line after the one before; lines in between
// are skipped.
engine::Json sequenceOf(engine::Json steps) {
  return {{"expect", "sequence"}, {"of", std::move(steps)}};
}

TEST_F(ScenarioStepsTest, SequencesHoldForLinesInOrderWithOthersBetweenUntilTheRecordIsCleared) {
  // The click leaves these three lines in this order: the level's analytics event, the save that
  // names Island, and the load event. The first sequence below holds only if they come that way
  // round.
  const engine::Json level = step(R"({"expect": "analytics", "name": "level",
                                      "params": {"W": "01_finish"}})");
  const engine::Json saved = step(R"({"expect": "saved", "key": "LevelManager",
                                      "record": {"sceneName": "Island"}})");
  const engine::Json loaded = step(R"({"expect": "hub", "name": "OnLoadLevel"})");
  const engine::Json checks = engine::Json::array({
      sequenceOf({quest("Wood"), quest("Gold"), level, saved, loaded}),  // holds
      sequenceOf({loaded, level}),                                       // 1 of 2
      sequenceOf({quest("Gold"), quest("Gold"), quest("Wood")}),         // holds: 3 rounds
      {{"do", "clearRecord"}},
      {{"do", "raise"}, {"event", "OnQuestResource"}, {"args", {"Gold"}}},
      sequenceOf({quest("Wood"), quest("Gold")}),  // 0 of 2 since the clear
      {{"until", sequenceOf({quest("Gold")})}, {"seconds", 0.1}},
  });
  const auto result = play(questRounds(3, checks));
  ASSERT_EQ(result.failures.size(), 2u) << ::testing::PrintToString(result.failures);
  EXPECT_NE(result.failures[0].find(
                "(sequence): seen 1 of 2 in order; waiting for analytics 'level' with "
                "{\"W\":\"01_finish\"}; its last line was "),
            std::string::npos)
      << result.failures[0];
  EXPECT_NE(result.failures[1].find("(sequence): seen 0 of 2 in order; waiting for hub "
                                    "'OnQuestResource' with [\"Wood\"]; its last line was "
                                    "{\"t\":\"hub\",\"name\":\"OnQuestResource\","
                                    "\"args\":[\"Gold\"]}"),
            std::string::npos)
      << result.failures[1];
}

// 5 and 3000 rounds raise 15 and 9000 quest events, yet the record must end with the same number
// of lines. The second sequence spans three rounds, so 5 are enough for both runs to pass, and the
// sizes are compared between two successful runs.
TEST_F(ScenarioStepsTest, SequencesKeepTheRecordTheSameSizeHoweverLongTheRun) {
  const engine::Json checks = engine::Json::array({
      sequenceOf({quest("Wood"), quest("Stone"), quest("Gold")}),
      sequenceOf({quest("Gold"), quest("Wood"), quest("Wood")}),
  });
  std::size_t kept[2] = {0, 0};
  const int rounds[2] = {5, 3000};
  for (int i = 0; i < 2; ++i) {
    island::ScenarioRunner runner(settings());
    const auto result = runner.run(questRounds(rounds[i], checks), root_);
    EXPECT_TRUE(result.passed()) << ::testing::PrintToString(result.failures);
    kept[i] = runner.record().size();
  }
  EXPECT_EQ(kept[1], kept[0]) << "the record grew with the run";
}

// The save proves the timing: its sceneName is Island because the level manager already had the
// overridden field when it started, although the running world is W. The analytics count of 0
// proves that the listener was replaced and not added to, since FinishTutorial would have sent a
// tutorial event.
TEST_F(ScenarioStepsTest, OverridesSetAuthoredFieldsBeforeTheWorldStarts) {
  // The button calls Next instead (the test world, which is not there, so W stays), through a
  // reference to the managers' entity read as the content reads it.
  const auto result = play(engine::Json::parse(R"({"overrides": {"W": [
      {"entity": "Canvas/Finish", "component": "engine::Button", "fields": {"listeners": [
        {"target": "Managers", "component": "LevelManager", "method": "Next"}]}},
      {"entity": "Managers", "component": "LevelManager", "fields": {"_tutorialWorldScene": "Island"}}]},
    "freshData": true, "steps": [
    {"do": "start"}, {"do": "frames", "count": 2},
    {"expect": "save", "key": "LevelManager", "pointer": "/sceneName", "equals": "Island"},
    {"do": "click", "entity": "Canvas/Finish"}, {"do": "frames", "count": 1},
    {"expect": "hub", "name": "OnLoadLevel", "count": 1},
    {"expect": "analytics", "name": "tutorial", "count": 0},
    {"expect": "world", "equals": "W"}
  ]})"));
  EXPECT_TRUE(result.passed()) << ::testing::PrintToString(result.failures);
}

// Tells two kinds of mistake apart. An entry of the wrong shape, here the fifth, numbered 4 from
// zero, which has neither component nor fields, stops the scenario before any step. Entries that
// are well formed but do not match the world can be judged only once that world is built, so they
// fail the step that builds it.
TEST_F(ScenarioStepsTest, OverridesThatDoNotFitFailTheStepThatBuiltTheWorld) {
  const auto result = play(engine::Json::parse(R"({"overrides": {"W": [
      {"entity": "Nobody", "component": "LevelManager", "fields": {}},
      {"entity": "Managers", "component": "engine::Image", "fields": {}},
      {"entity": "Managers", "component": "LevelManager", "fields": {"_testScene": 5, "_nothing": 1}},
      {"entity": "Canvas/Finish", "component": "engine::Button", "fields": {"listeners": [
        {"target": "Nowhere", "component": "LevelManager", "method": "Next"}]}},
      {"entity": "Managers"}]},
    "steps": [{"do": "frames"}, {"do": "start"}, {"do": "frames", "count": 1}]})"));
  ASSERT_EQ(result.failures.size(), 1u) << ::testing::PrintToString(result.failures);
  EXPECT_NE(result.failures[0].find("overrides/W/4: expected {\"entity\""), std::string::npos)
      << result.failures[0];
  EXPECT_EQ(result.stepsRun, 0) << "written wrongly: nothing runs";

  const auto fitting = play(engine::Json::parse(R"({"overrides": {"W": [
      {"entity": "Nobody", "component": "LevelManager", "fields": {}},
      {"entity": "Managers", "component": "engine::Image", "fields": {}},
      {"entity": "Managers", "component": "LevelManager", "fields": {"_testScene": 5, "_nothing": 1}},
      {"entity": "Canvas/Finish", "component": "engine::Button", "fields": {"listeners": [
        {"target": "Nowhere", "component": "LevelManager", "method": "Next"}]}}]},
    "steps": [{"do": "start"}, {"do": "frames", "count": 1}]})"));
  // All of these belong to step 2, since the world is built in the first frame after start and not
  // by start itself. Entry 2 appears twice because each of its fields is reported on its own, and
  // one bad entry does not hide those after it.
  const std::vector<std::string> expected = {
      "step 2: overrides/W/0: the world has no entity 'Nobody'",
      "step 2: overrides/W/1: 'Managers' has no engine::Image",
      "step 2: overrides/W/2/fields/_testScene: ",
      "step 2: overrides/W/2/fields/_nothing: ",
      "step 2: overrides/W/3/fields/listeners/0/target: nothing named 'Nowhere'",
  };
  ASSERT_EQ(fitting.failures.size(), expected.size()) << ::testing::PrintToString(fitting.failures);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It leaves open how the messages for the two fields end.
    EXPECT_EQ(fitting.failures[i].rfind(expected[i], 0), 0u) << fitting.failures[i];
  }
}

// The scenario's folder has a W of its own holding just OwnMarker. That the default Marker is
// absent shows the folder is used in place of the one in settings() and not mixed with it.
TEST_F(ScenarioStepsTest, AScenarioCanPlayOverAContentFolderOfItsOwn) {
  writeContent(root_ / "fixtures/own", R"({"name": "W", "entities": [{"name": "OwnMarker"}]})");
  const auto result = play(engine::Json::parse(R"({"content": "fixtures/own", "steps": [
    {"do": "start"}, {"do": "frames", "count": 1},
    {"expect": "entity", "entity": "OwnMarker"},
    {"expect": "entity", "entity": "Marker", "exists": false}
  ]})"));
  EXPECT_TRUE(result.passed()) << ::testing::PrintToString(result.failures);
}

// Saves when the world tears a component down, as a component saving on its way out would.
struct ProbeRecord {
  int stops = 0;
  // The name given here is the key in the saved JSON, which the last check of the test below
  // compares as {"stops": 1}.
  static constexpr auto fields() { return std::tuple{engine::field("stops", &ProbeRecord::stops)}; }
};

// Watches a world's components and saves one record when the first of them is destroyed. A watcher
// must stay alive until the world it watches is gone.
class SaveOnTeardown : public engine::ComponentWatcher {
 public:
  void made(engine::Component&) override {}
  void destroying(engine::Component&) override {
    // A world takes down many components, and each one calls this. Saving just the first time
    // makes every watcher worth exactly one save, which the counts of 1 and 2 depend on.
    if (saved_) return;
    saved_ = true;
    SaveDataManagar::Save("Probe", ProbeRecord{1});
  }

 private:
  bool saved_ = false;
};

// One runner plays three scenarios in a row. The app stays up between them, so the test can attach
// a watcher to its world, and the record carries over as well: the save made by the restart is
// still counted when the stop adds the second.
TEST_F(ScenarioStepsTest, SavesMadeWhileARunStopsOrRestartsAreRecorded) {
  island::ScenarioRunner runner(settings());
  const engine::Json once = {{"expect", "saved"}, {"key", "Probe"}, {"count", 1}};
  const engine::Json twice = {{"expect", "saved"}, {"key", "Probe"}, {"count", 2}};
  auto result = runner.run({{"steps", {{{"do", "start"}}, {{"do", "frames"}, {"count", 1}}}}});
  ASSERT_TRUE(result.passed()) << ::testing::PrintToString(result.failures);
  SaveOnTeardown probe;
  ASSERT_NE(runner.app()->world(), nullptr);
  runner.app()->world()->watchComponents(probe);
  // The restart tears down the watched world, and the save made during it must already be in the
  // record at the next step. The frame at the end builds the new world, which the code below
  // needs.
  result = runner.run({{"steps", {{{"do", "restart"}}, once, {{"do", "frames"}, {"count", 1}}}}});
  EXPECT_TRUE(result.passed()) << ::testing::PrintToString(result.failures);

  // The restart made a new world that the first probe does not watch, so it needs a fresh watcher.
  // This one is destroyed before the runner, so the stop below has to end the world first.
  SaveOnTeardown second;
  ASSERT_NE(runner.app()->world(), nullptr);
  runner.app()->world()->watchComponents(second);
  // The count reaches 2, one save from the restart and one from this stop, while the stored record
  // still reads 1 because both saves write the same value. Both checks are answered after the app
  // has stopped.
  result = runner.run({{"steps",
                        {{{"do", "stop"}},
                         twice,
                         {{"expect", "save"}, {"key", "Probe"}, {"equals", {{"stops", 1}}}}}}});
  EXPECT_TRUE(result.passed()) << ::testing::PrintToString(result.failures);
}

}  // namespace
