// A start-up that cannot go on ends the run with a message that says what to do, and with the
// exit status of its kind: 2 when a scenario or an option could not even be used, 1 otherwise.
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/storage/temp_folder.hpp"
#include "../engine/support/log_capture.hpp"

namespace island {
namespace {

using engine::test_support::LogCapture;
using engine::test_support::TempFolder;

// Takes what is written to std::cerr for as long as it lives.
class CerrCapture {
 public:
  CerrCapture() : previous_(std::cerr.rdbuf(stream_.rdbuf())) {}
  ~CerrCapture() { std::cerr.rdbuf(previous_); }
  CerrCapture(const CerrCapture&) = delete;
  CerrCapture& operator=(const CerrCapture&) = delete;
  std::string text() const { return stream_.str(); }

 private:
  std::ostringstream stream_;
  std::streambuf* previous_;
};

struct FailureCase {
  const char* name;
  std::vector<std::string> arguments;  // "{root}" stands for the test's folder
  int exitCode;
  std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

class StartupFailureTest : public ::testing::TestWithParam<FailureCase> {
 protected:
  StartupFailureTest() {
    std::filesystem::create_directories(root.path() / "content/worlds");
    std::ofstream(root.path() / "content/worlds/W.json") << R"({"name": "W", "entities": []})";
    std::ofstream(root.path() / "broken.json") << "{\"steps\": [";
  }

  std::string expand(std::string text) const {
    const std::string marker = "{root}";
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker)) {
      text.replace(at, marker.size(), root.path().string());
    }
    return text;
  }

  int run(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{"island"};
    for (const std::string& a : arguments) words.push_back(expand(a));
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    return runFromCommandLine(static_cast<int>(argv.size()), argv.data());
  }

  TempFolder root;
  LogCapture log;
};

TEST_P(StartupFailureTest, EndsTheRunWithWhatToDoAndItsExitStatus) {
  const FailureCase& c = GetParam();
  CerrCapture cerr;
  EXPECT_EQ(run(c.arguments), c.exitCode);
  EXPECT_EQ(cerr.text(), expand(c.message) + "\n");
}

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

}  // namespace
}  // namespace island
