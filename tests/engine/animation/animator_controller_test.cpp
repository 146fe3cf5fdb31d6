// Controllers as content: read from content/animators/ with kinds written by name, linked as
// they load, every mistake reported at its place, and played by animators that name them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../storage/temp_folder.hpp"
#include "../support/log_capture.hpp"
#include "engine/animation/animation_world.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/animation/register_types.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

using ::testing::HasSubstr;

// The order in the lists matters to the test, which checks linked indices: Idle is the entry state
// but second in the list, and SpeedRun is the parameter at index 1. The Run clip lists its events
// out of time order on purpose, 0.4 before 0.1.
constexpr const char* kHero = R"({
  "type": "engine::AnimatorController", "id": "hero",
  "fields": {
    "parameters": [{"name": "Run", "type": "bool"},
                   {"name": "SpeedRun", "type": "float", "value": 1.25},
                   {"name": "Hit", "type": "trigger"}],
    "entryState": "Idle",
    "states": [
      {"name": "Death", "clip": {"length": 1, "rootMotion": [0, -1, 0],
                                 "events": [{"time": 1, "method": "EndDeath"}]}},
      {"name": "Idle", "loop": true, "clip": {"length": 2}},
      {"name": "Run", "loop": true, "speedParameter": "SpeedRun",
       "clip": {"length": 0.5,
                "events": [{"time": 0.4, "method": "Step"}, {"time": 0.1, "method": "Step"}],
                "channels": [{"path": "Arm", "property": "localRotation",
                              "keys": [{"time": 0, "value": [0, 0, 0]},
                                       {"time": 0.5, "value": [90, 0, 0]}]}]}}],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run"}], "duration": 0.1},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Run", "mode": "false"}]},
      {"from": "any state", "to": "Death", "conditions": [{"parameter": "Hit"}]}]
  }})";

// The animator sits on Model, and the controller's channel path "Arm" names the child below that
// entity, not below the template's root.
constexpr const char* kHeroTemplate = R"({
  "name": "T_Hero",
  "children": [{"name": "Model",
                "components": [{"type": "engine::Animator",
                                "fields": {"controller": "hero", "applyRootMotion": true,
                                           "updateMode": "unscaled"}}],
                "children": [{"name": "Arm"}]}]})";

// Tests write content files into a temporary folder, load them through `library`, and read back
// either the linked records or the list of problems.
class AnimatorContentTest : public ::testing::Test {
 protected:
  // By now the library has been made from `types`; the kinds only have to be registered before a
  // test calls load.
  AnimatorContentTest() { registerAnimationTypes(types); }

  // The path is relative to the content folder and its directories are made as needed. The
  // temporary stream closes with the statement, so the file is complete before a load reads it.
  void write(const std::string& path, const std::string& json) {
    const auto full = folder.path() / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full) << json;
  }

  // One problem per line, for failure messages, so that a load that fails unexpectedly says why.
  std::string problemList() const {
    std::string text;
    for (const ContentProblem& p : library.problems()) text += p.text() + "\n";
    return text;
  }

  test_support::LogCapture log;
  test_support::TempFolder folder;
  // Declared before the library that is made from it, so it is constructed first and destroyed
  // last.
  TypeRegistry types;
  ContentLibrary library{types};
};

TEST_F(AnimatorContentTest, LoadsAndLinksAControllerThatAnAuthoredAnimatorPlays) {
  write("animators/hero.json", kHero);
  write("templates/T_Hero.json", kHeroTemplate);
  ASSERT_TRUE(library.load(folder.path())) << problemList();

  const auto* hero = library.record<AnimatorController>("hero");
  ASSERT_NE(hero, nullptr);
  ASSERT_TRUE(hero->playable());
  // States are numbered as listed, from 0: Death, Idle, Run. The entry state "Idle" is therefore
  // 1, as is the target of the second transition below.
  EXPECT_EQ(hero->entryIndex(), 1);
  EXPECT_EQ(hero->parameters[2].type, AnimatorParameterType::trigger);
  EXPECT_EQ(hero->transitions[1].conditions[0].mode, ConditionMode::ifFalse);
  EXPECT_EQ(hero->transitions[1].toIndex, 1);
  EXPECT_TRUE(hero->transitions[2].fromAnyState());
  EXPECT_EQ(hero->states[2].speedParameterIndex, 1);
  EXPECT_FLOAT_EQ(hero->states[2].clip.events[0].time, 0.1f) << "events are put in time order";

  // The template's animator has never been created; it answers from its controller.
  Entity* model = library.templateRoot("T_Hero")->child(0);
  // Everything asked of this animator comes from the authored fields or the controller's defaults,
  // such as 1.25 for SpeedRun.
  const Animator& authored = *model->getComponent<Animator>();
  EXPECT_EQ(authored.controller(), hero);
  EXPECT_TRUE(authored.applyRootMotion());
  EXPECT_EQ(authored.updateMode(), AnimatorUpdateMode::unscaled);
  EXPECT_EQ(authored.parameterCount(), 3u);
  EXPECT_FLOAT_EQ(authored.getFloat("SpeedRun"), 1.25f);

  // The world is built on this clock, so the clock is declared first and outlives it.
  Time time;
  World world(time, "Stage");
  world.start();
  Entity& copy = world.instantiate(*library.templateRoot("T_Hero"));
  Animator& playing = *copy.child(0)->getComponent<Animator>();
  // Meets the only condition of the transition from Idle to Run, which the next animation step
  // then takes.
  playing.setBool("Run", true);
  time.setTimeScale(0.0f);  // it runs on the unscaled clock
  // One frame of 0.25 seconds, longer than the transition's 0.1, so the blend is over within this
  // single step.
  time.beginFrame(0.25f);
  world.animation();

  EXPECT_TRUE(playing.isPlaying("Run"));
  // The whole frame counts for Run, at the speed its parameter gives: 0.25 * 1.25 = 0.3125
  // seconds, still inside the first pass of the 0.5 second clip.
  EXPECT_DOUBLE_EQ(playing.stateTime(), 0.25 * 1.25);
  // The arm turns from 0 to 90 degrees over 0.5 seconds, so at 0.3125 it stands at 0.3125 / 0.5 *
  // 90 = 56.25. The value also shows that nothing of Idle is left in the pose.
  EXPECT_NEAR(copy.child(0)->child(0)->transform().localEulerAngles().x, 56.25f, 1e-3f);
}

// `spoil` changes the record's "fields" object to make one mistake. `pointer` is the exact JSON
// pointer expected, counted from the top of the file, and `message` need only be part of the text.
struct ProblemCase {
  const char* name;
  std::function<void(Json&)> spoil;
  const char* pointer;
  const char* message;
};

class AnimatorProblemTest : public AnimatorContentTest,
                            public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(AnimatorProblemTest, ReportsTheMistakeAtItsPlace) {
  // A controller without mistakes, so whatever is reported comes from the case. It has one
  // parameter each of bool, float and int, for the cases about modes and thresholds.
  Json record = Json::parse(R"({
    "type": "engine::AnimatorController", "id": "door",
    "fields": {
      "parameters": [{"name": "Open", "type": "bool"}, {"name": "Speed", "type": "float"},
                     {"name": "Stage", "type": "int"}],
      "states": [{"name": "Closed", "clip": {"length": 1}},
                 {"name": "Opening", "clip": {"length": 1}}],
      "transitions": [{"from": "Closed", "to": "Opening",
                       "conditions": [{"parameter": "Open"}]}]}})");
  // Edited in place through the reference, before the record is written out, so the loader reads
  // the spoiled version from disk.
  GetParam().spoil(record["fields"]);
  write("animators/door.json", record.dump());

  EXPECT_FALSE(library.load(folder.path()));

  // Exactly one: a mistake must not bring further reports after it, such as a second one for a
  // transition whose target state is unknown.
  ASSERT_EQ(library.problems().size(), 1u) << problemList();
  const ContentProblem& problem = library.problems()[0];
  EXPECT_EQ(problem.file, "animators/door.json");
  EXPECT_EQ(problem.pointer, GetParam().pointer);
  EXPECT_THAT(problem.message, HasSubstr(GetParam().message));
}

// Some cases turn on names that exist elsewhere: "Open" is a parameter, not a state. A mode that
// doesn't fit is reported at "mode" even though the condition leaves it out. Of two equal names
// the later one is blamed, hence index 2 for both the third parameter and the state that is pushed
// on.
const ProblemCase kProblems[] = {
    {"UnknownTargetState", [](Json& f) { f["transitions"][0]["to"] = "Open"; },
     "/fields/transitions/0/to", "no state named 'Open'"},
    {"UnknownSourceState", [](Json& f) { f["transitions"][0]["from"] = "anystate"; },
     "/fields/transitions/0/from", "\"any state\""},
    {"UnknownParameter", [](Json& f) { f["transitions"][0]["conditions"][0]["parameter"] = "Opn"; },
     "/fields/transitions/0/conditions/0/parameter", "no parameter named 'Opn'"},
    {"ModeThatDoesNotFitTheKind",
     [](Json& f) { f["transitions"][0]["conditions"][0]["parameter"] = "Speed"; },
     "/fields/transitions/0/conditions/0/mode", "\"greater\" or \"less\""},
    {"FractionalIntThreshold",
     [](Json& f) {
       // Stage is an int and "equals" is kept as its mode, so the threshold of 1.5 is the only
       // thing wrong.
       f["transitions"][0]["conditions"][0] =
           Json::parse(R"({"parameter": "Stage", "mode": "equals", "threshold": 1.5})");
     },
     "/fields/transitions/0/conditions/0/threshold", "whole number"},
    {"NeitherConditionNorExitTime",
     [](Json& f) { f["transitions"][0]["conditions"] = Json::array(); }, "/fields/transitions/0",
     "a condition or an exit time"},
    {"UnknownKindName", [](Json& f) { f["parameters"][0]["type"] = "boolean"; },
     "/fields/parameters/0/type", "expected one of \"bool\", \"float\", \"int\", \"trigger\""},
    {"DuplicateParameter", [](Json& f) { f["parameters"][2]["name"] = "Speed"; },
     "/fields/parameters/2/name", "already named 'Speed'"},
    {"DuplicateState", [](Json& f) { f["states"].push_back(Json::parse(R"({"name": "Closed"})")); },
     "/fields/states/2/name", "already named 'Closed'"},
    {"SpeedParameterThatIsNotAFloat", [](Json& f) { f["states"][0]["speedParameter"] = "Open"; },
     "/fields/states/0/speedParameter", "not a float parameter"},
    {"EventOutsideTheClip",
     [](Json& f) {
       // The clip is 1 second long, so an event at 1.5 lies past its end; the hero's EndDeath, at
       // exactly 1 of 1, is accepted.
       f["states"][1]["clip"]["events"] = Json::parse(R"([{"time": 1.5, "method": "End"}])");
     },
     "/fields/states/1/clip/events/0", "within the clip"},
    {"ChannelWithoutAPath",
     [](Json& f) {
       f["states"][1]["clip"]["channels"] = Json::parse(R"([{"property": "localScale"}])");
     },
     "/fields/states/1/clip/channels/0/path", "child entity"},
    {"UnknownEntryState", [](Json& f) { f["entryState"] = "Shut"; }, "/fields/entryState",
     "no state named 'Shut'"},
};

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Mistakes, AnimatorProblemTest, ::testing::ValuesIn(kProblems),
                         [](const ::testing::TestParamInfo<ProblemCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace engine
