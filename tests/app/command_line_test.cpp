// A start-up that cannot go on ends the run with a message that says what to do, and with the
// exit status of its kind: 2 when a scenario or an option could not even be used, 1 otherwise.
#include "app/command_line.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/storage/temp_folder.hpp"
#include "../engine/support/log_capture.hpp"
#include "engine/content/codec.hpp"

namespace island {
namespace {

using engine::test_support::LogCapture;
using engine::test_support::TempFolder;

// Takes what is written to a stream for as long as it lives.
class StreamCapture {
 public:
  // rdbuf with an argument puts the new buffer in place and returns the one it replaces, so a
  // single call starts the capture and remembers what to undo.
  explicit StreamCapture(std::ostream& stream)
      : stream_(&stream), previous_(stream.rdbuf(text_.rdbuf())) {}
  // The old buffer goes back before text_ is destroyed, because members die after this body has
  // run. Otherwise the stream would go on writing into a buffer that no longer exists.
  ~StreamCapture() { stream_->rdbuf(previous_); }
  // A copy would put the old buffer back a second time, and the first of the two to die would end
  // the capture early.
  StreamCapture(const StreamCapture&) = delete;
  StreamCapture& operator=(const StreamCapture&) = delete;
  std::string text() const { return text_.str(); }

 private:
  // Not owned: the stream has to outlive the capture.
  std::ostream* stream_;
  std::ostringstream text_;
  // Has to stay declared after text_: members are initialised in declaration order, and this one's
  // initialiser already uses the buffer of text_.
  std::streambuf* previous_;
};

struct CerrCapture : StreamCapture {
  CerrCapture() : StreamCapture(std::cerr) {}
};

// One row of the tables below. The name becomes the last part of the test's name, so it must be
// unique within its table and made of letters, digits or underscores.
struct FailureCase {
  const char* name;
  std::vector<std::string> arguments;  // "{root}" stands for the test's folder
  int exitCode;
  // All that is expected on std::cerr, without the final newline, which the test adds. "{root}" is
  // replaced here as well.
  std::string message;
};

// googletest finds this through the namespace of its argument and uses it to print the parameter;
// without it a failure would show the struct as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

// A content folder with one empty world "W", and a scenario file that is not JSON.
class CommandLine {
 protected:
  // root is a member, so the folder exists before this body writes into it. Each std::ofstream is
  // a temporary that closes at the end of its statement, so every file is complete on disk before
  // a run reads it.
  CommandLine() {
    // std::ofstream creates files but not folders, so the folders have to come first.
    std::filesystem::create_directories(root.path() / "content/worlds");
    std::ofstream(root.path() / "content/worlds/W.json") << R"({"name": "W", "entities": []})";
    std::ofstream(root.path() / "broken.json") << "{\"steps\": [";
    // The step names no world, so the one to start in comes from --world.
    std::ofstream(root.path() / "start.json") << R"({"steps": [{"do": "start"}]})";
    // Content that loads but fails the content check, each in its own way.
    writeContent("missing-template", R"({"name": "W", "entities": [{"name": "Gone",
                                         "template": "T_Gone"}]})");
    // Only "Island" is missing: the tutorial name points at "W", the world this same text defines.
    writeContent("missing-world", R"({"name": "W", "entities": [{"name": "Managers",
      "components": [{"type": "LevelManager", "fields": {"_openWorldScene": "Island",
                                                         "_tutorialWorldScene": "W"}}]}]})");
    // The world is sound here; the problem is in the record written next, which needs the config
    // folder that this call creates.
    writeContent("enumeration", R"({"name": "W", "entities": []})");
    std::ofstream(root.path() / "enumeration/config/Deb_Odd.json")
        << R"({"type": "DebrisConfigSO", "id": "Deb_Odd", "fields": {"typeDebris": 99}})";
  }

  // The file is always worlds/W.json, so the text passed in should define a world named "W", which
  // is the one the runs ask for.
  void writeContent(const std::string& folder, const std::string& world) {
    std::filesystem::create_directories(root.path() / folder / "worlds");
    std::filesystem::create_directories(root.path() / folder / "config");
    std::ofstream(root.path() / folder / "worlds/W.json") << world;
  }

  // Works on its own copy of the text and replaces every marker, so "{root}/none" becomes the test
  // folder's path followed by "/none". Arguments and expected messages both pass through here,
  // which keeps their paths the same.
  std::string expand(std::string text) const {
    const std::string marker = "{root}";
    // The search starts again from the front after each replacement, so it ends only because the
    // folder's path does not itself hold the marker.
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker)) {
      text.replace(at, marker.size(), root.path().string());
    }
    return text;
  }

  // Runs the program's entry point inside the test process and returns its exit status. The words
  // own the text and argv only points into them, so both live until the call is over.
  int run(const std::vector<std::string>& arguments) {
    // The first word stands where a program finds its own name, so the options start at index 1.
    std::vector<std::string> words{"island"};
    for (const std::string& a : arguments) words.push_back(expand(a));
    std::vector<char*> argv;
    // Pointers are taken only once words is complete: a later push_back could move the strings and
    // leave the earlier pointers dangling.
    for (std::string& w : words) argv.push_back(w.data());
    return runFromCommandLine(static_cast<int>(argv.size()), argv.data());
  }

  // googletest makes a new fixture object for each test, so every case writes its files anew and
  // sees nothing an earlier case left in this object.
  TempFolder root;
  LogCapture log;
};

// Inheriting CommandLine as protected still lets the test bodies use run, expand and root, since
// googletest derives each test from this class. Three tables below feed it.
class StartupFailureTest : public ::testing::TestWithParam<FailureCase>, protected CommandLine {};

// The whole of std::cerr is compared, not a part of it, so a second line or a missing newline
// fails the case as surely as a wrong message.
TEST_P(StartupFailureTest, EndsTheRunWithWhatToDoAndItsExitStatus) {
  const FailureCase& c = GetParam();
  // Has to exist before the run starts, or the message would go to the real stream and the text
  // compared below would be empty.
  CerrCapture cerr;
  EXPECT_EQ(run(c.arguments), c.exitCode);
  EXPECT_EQ(cerr.text(), expand(c.message) + "\n");
}

// The first two cases end with 1 and the others with 2. The failures come from paths the fixture
// never creates, such as "{root}/none" and "{root}/no/such/folder", from its broken scenario, or
// from a malformed option.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StartupFailureTest,
    ::testing::Values(
        FailureCase{"BrokenContent",
                    {"--headless", "--content", "{root}/none", "--data-dir", "{root}/data"},
                    1,
                    "island: the content has problems; run island --check-content"},
        FailureCase{"UnwritableTrace",
                    {"--headless", "--content", "{root}/content", "--data-dir", "{root}/data",
                     "--world", "W", "--frames", "1", "--trace", "{root}/no/such/folder/t.jsonl"},
                    1,
                    "island: cannot write the trace file {root}/no/such/folder/t.jsonl; give "
                    "--trace a file in a folder that exists and can be written"},
        FailureCase{
            "MissingScenario",
            {"--script", "{root}/missing.json"},
            2,
            "island: cannot read the scenario {root}/missing.json; check the --script path"},
        FailureCase{"ScenarioThatIsNoJson",
                    {"--script", "{root}/broken.json"},
                    2,
                    "island: {root}/broken.json is not valid JSON; fix the scenario file"},
        FailureCase{"WindowSizeThatIsNoSize",
                    {"--window", "wide"},
                    2,
                    "island: --window wants WIDTHxHEIGHT; give it e.g. 540x960"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// The numbers of a run are refused outside their limits (nothing is clamped), and so are a world
// the content does not have and options the game does not know. Each run here would otherwise be
// short and stay inside the test's folder.
#define ISLAND_RUN_IN_W "--headless", "--content", "{root}/content", "--data-dir", "{root}/data"
// The limits are tested close by: 1000000001 frames is one above the largest count. "nan" needs
// its own case because it compares false with everything, so a check for "too small or too large"
// would let it through. 1e9 comes back as 1000000000, so the message shows the parsed value, not
// the typed text. The scenario case names a broken file yet expects the --dt message, which fixes
// the order: options are checked before the scenario is read.
INSTANTIATE_TEST_SUITE_P(
    Options, StartupFailureTest,
    ::testing::Values(
        FailureCase{
            "SecondsTooMany",
            {ISLAND_RUN_IN_W, "--world", "W", "--seconds", "1e9"},
            2,
            "island: --seconds 1000000000 is out of range; give it a number of seconds above 0 "
            "and at most 1000000"},
        FailureCase{"SecondsInfinite",
                    {ISLAND_RUN_IN_W, "--world", "W", "--seconds", "inf"},
                    2,
                    "island: --seconds inf is out of range; give it a number of seconds above 0 "
                    "and at most 1000000"},
        FailureCase{"SecondsNotANumber",
                    {ISLAND_RUN_IN_W, "--world", "W", "--seconds", "nan"},
                    2,
                    "island: --seconds nan is out of range; give it a number of seconds above 0 "
                    "and at most 1000000"},
        FailureCase{"SecondsNegative",
                    {ISLAND_RUN_IN_W, "--world", "W", "--seconds", "-1"},
                    2,
                    "island: --seconds -1 is out of range; give it a number of seconds above 0 "
                    "and at most 1000000"},
        FailureCase{"SecondsZero",
                    {ISLAND_RUN_IN_W, "--world", "W", "--seconds", "0"},
                    2,
                    "island: --seconds 0 is out of range; give it a number of seconds above 0 "
                    "and at most 1000000"},
        FailureCase{"FramesNegative",
                    {ISLAND_RUN_IN_W, "--world", "W", "--frames", "-5"},
                    2,
                    "island: --frames -5 is out of range; give it a whole number of frames from 1 "
                    "to 1000000000"},
        FailureCase{"FramesTooMany",
                    {ISLAND_RUN_IN_W, "--world", "W", "--frames", "1000000001"},
                    2,
                    "island: --frames 1000000001 is out of range; give it a whole number of "
                    "frames from 1 to 1000000000"},
        FailureCase{"FramesNotWhole",
                    {ISLAND_RUN_IN_W, "--world", "W", "--frames", "2.5"},
                    2,
                    "island: Could not convert: --frames = 2.5; run island --help for the options"},
        FailureCase{"FrameTimeZero",
                    {ISLAND_RUN_IN_W, "--world", "W", "--frames", "1", "--dt", "0"},
                    2,
                    "island: --dt 0 is out of range; give it a frame time in seconds from 0.001 "
                    "to 0.25"},
        FailureCase{"FrameTimeTooLong",
                    {ISLAND_RUN_IN_W, "--world", "W", "--frames", "1", "--dt", "0.3"},
                    2,
                    "island: --dt 0.3 is out of range; give it a frame time in seconds from 0.001 "
                    "to 0.25"},
        FailureCase{"FrameTimeForAScenario",
                    {"--script", "{root}/broken.json", "--dt", "-0.1"},
                    2,
                    "island: --dt -0.1 is out of range; give it a frame time in seconds from "
                    "0.001 to 0.25"},
        FailureCase{"WorldThatIsNotThere",
                    {ISLAND_RUN_IN_W, "--world", "Nowhere", "--frames", "1"},
                    2,
                    "island: there is no world 'Nowhere' in {root}/content; give --world one of W"},
        FailureCase{"UnknownOption",
                    {ISLAND_RUN_IN_W, "--world", "W", "--frames", "1", "--fast"},
                    2,
                    "island: The following argument was not expected: --fast; run island --help "
                    "for the options"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });
#undef ISLAND_RUN_IN_W

// Every kind of run refuses content that fails the content check, also when the problem would
// only be met once a world is built, and starts nothing.
#define ISLAND_DATA "--data-dir", "{root}/data", "--world", "W", "--frames", "1"
// The shared arguments leave out --content so that each row can name its own folder. "W" exists in
// all of these folders, so --world is never the reason for the refusal. "InAWindow" differs from
// the first row only by lacking --headless.
INSTANTIATE_TEST_SUITE_P(
    ContentThatFailsTheCheck, StartupFailureTest,
    ::testing::Values(FailureCase{"TemplateMissingInAWorld",
                                  {"--headless", "--content", "{root}/missing-template",
                                   ISLAND_DATA},
                                  1,
                                  "island: the content has problems; run island --check-content"},
                      FailureCase{"WorldNameThatIsNotThere",
                                  {"--headless", "--content", "{root}/missing-world", ISLAND_DATA},
                                  1,
                                  "island: the content has problems; run island --check-content"},
                      FailureCase{"EnumerationOutOfRange",
                                  {"--headless", "--content", "{root}/enumeration", ISLAND_DATA},
                                  1,
                                  "island: the content has problems; run island --check-content"},
                      FailureCase{"InAWindow",
                                  {"--content", "{root}/missing-template", ISLAND_DATA},
                                  1,
                                  "island: the content has problems; run island --check-content"},
                      FailureCase{"ForAScenario",
                                  {"--script", "{root}/start.json", "--content",
                                   "{root}/missing-template", ISLAND_DATA},
                                  1,
                                  "island: the content has problems; run island --check-content"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });
#undef ISLAND_DATA

class ContentRefusalTest : public ::testing::Test, protected CommandLine {};

// The message on std::cerr is only a summary; the problem itself, with its place, is expected in
// the log.
TEST_F(ContentRefusalTest, ListsTheProblemsAndPlaysNothing) {
  // A finished run prints a "ran ... frames" line here, as RunLengthTest relies on, so an empty
  // text shows that none took place.
  StreamCapture cout(std::cout);
  CerrCapture cerr;
  ASSERT_EQ(run({"--headless", "--content", "{root}/missing-world", "--data-dir", "{root}/data",
                 "--world", "W", "--frames", "1"}),
            1);
  // The pointer counts from 0: first entity, first component, then the field, matching the
  // "missing-world" text of the fixture.
  EXPECT_THAT(log.text(), ::testing::HasSubstr("worlds/W.json:/entities/0/components/0/fields/"
                                               "_openWorldScene: no world named 'Island'"));
  EXPECT_EQ(cout.text(), "") << "no frame was run";
}

struct RunCase {
  const char* name;
  // Added after the arguments all cases share, so a row holds only what sets the length of its
  // run.
  std::vector<std::string> arguments;
  // Looked for as a part of std::cout, so a row may stop early, as "ran 2 frames" does without its
  // time.
  std::string printed;  // the line that says how long the run was
};

void PrintTo(const RunCase& c, std::ostream* out) {
  *out << c.name;
}

class RunLengthTest : public ::testing::TestWithParam<RunCase>, protected CommandLine {};

// The streams are captured but added to the assertions, so a failure still shows what the program
// said.
TEST_P(RunLengthTest, RunsAsLongAsAsked) {
  const RunCase& c = GetParam();
  std::vector<std::string> arguments{
      "--headless", "--content", "{root}/content", "--data-dir", "{root}/data", "--world", "W"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  StreamCapture cout(std::cout);
  CerrCapture cerr;
  EXPECT_EQ(run(arguments), 0) << cerr.text();
  EXPECT_NE(cout.text().find(c.printed), std::string::npos) << cout.text();
}

// Without --dt a frame lasts 1/60 s: 3 frames make 0.05 s, and 0.05 s has to come out as exactly 3
// frames despite rounding. Ten seconds would be 600 frames, but --frames 2 decides. The ends of
// the --dt range are accepted: 1 s at 0.25 gives 4 frames, and 5 frames at 0.001 give 0.005 s.
INSTANTIATE_TEST_SUITE_P(
    InRange, RunLengthTest,
    ::testing::Values(
        RunCase{"Frames", {"--frames", "3"}, "ran 3 frames (0.05 s)"},
        RunCase{"Seconds", {"--seconds", "0.05"}, "ran 3 frames (0.05 s)"},
        RunCase{"FramesWinOverSeconds", {"--seconds", "10", "--frames", "2"}, "ran 2 frames"},
        RunCase{"LongestFrameTime", {"--seconds", "1", "--dt", "0.25"}, "ran 4 frames (1 s)"},
        RunCase{"ShortestFrameTime", {"--frames", "5", "--dt", "0.001"}, "ran 5 frames (0.005 s)"},
        RunCase{"OneFrame", {"--frames", "1"}, "ran 1 frames"}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// A scenario writes its trace too when it is asked to, and one that starts in a world the content
// does not have fails at its start step.
class ScenarioOptionsTest : public ::testing::Test, protected CommandLine {
 protected:
  // The CommandLine base is built first, so root is ready here. The scenario starts a world and
  // then plays two frames.
  ScenarioOptionsTest() {
    std::ofstream(root.path() / "s.json")
        << R"({"steps": [{"do": "start"}, {"do": "frames", "count": 2}]})";
  }
};

TEST_F(ScenarioOptionsTest, TraceIsWrittenForAScenario) {
  StreamCapture cout(std::cout);
  CerrCapture cerr;
  ASSERT_EQ(run({"--script", "{root}/s.json", "--content", "{root}/content", "--data-dir",
                 "{root}/data", "--world", "W", "--trace", "{root}/trace.jsonl"}),
            0)
      << cerr.text();
  std::ifstream trace(root.path() / "trace.jsonl");
  std::vector<engine::Json> lines;
  // The trace holds one JSON value on each line, so it is parsed line by line and not as a single
  // document.
  for (std::string line; std::getline(trace, line);) lines.push_back(engine::Json::parse(line));
  // Has to stop the test, since front() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty()) << "no trace was written";
  // The empty default turns a missing key into a failed comparison.
  EXPECT_EQ(lines.front().value("t", ""), "world");
  EXPECT_EQ(lines.front().value("name", ""), "W");
}

TEST_F(ScenarioOptionsTest, AnUnwritableTraceStopsAScenarioBeforeItRuns) {
  CerrCapture cerr;
  EXPECT_EQ(run({"--script", "{root}/s.json", "--content", "{root}/content", "--data-dir",
                 "{root}/data", "--world", "W", "--trace", "{root}/no/such/folder/t.jsonl"}),
            1);
  EXPECT_EQ(cerr.text(), expand("island: cannot write the trace file {root}/no/such/folder/"
                                "t.jsonl; give --trace a file in a folder that exists and can be "
                                "written\n"));
  // Saves go below data/SaveData, so a folder that is not there shows that the scenario did not
  // get as far as saving.
  EXPECT_FALSE(std::filesystem::exists(root.path() / "data/SaveData"));
}

// The status is 1 here, while a plain run with the same unknown world ends with 2: the scenario is
// usable and it is its start step that fails. The message counts steps from 1.
TEST_F(ScenarioOptionsTest, AScenarioStartingInAWorldThatIsNotThereFails) {
  StreamCapture cout(std::cout);
  CerrCapture cerr;
  EXPECT_EQ(run({"--script", "{root}/s.json", "--content", "{root}/content", "--data-dir",
                 "{root}/data", "--world", "Nowhere"}),
            1);
  EXPECT_NE(cerr.text().find("step 1: there is no world 'Nowhere' to start in"), std::string::npos)
      << cerr.text();
}

}  // namespace
}  // namespace island
