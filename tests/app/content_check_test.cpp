// The content check with the game's own types: numbers outside the game's enumerations, world
// names the content does not have and templates a world places that are not there are each found,
// with the file and JSON pointer where they are written.
#include "app/check_content.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../engine/storage/temp_folder.hpp"
#include "../engine/support/log_capture.hpp"
#include "engine/content/type_registry.hpp"
#include "game/register_types.hpp"

namespace island {
namespace {

using engine::test_support::LogCapture;
using engine::test_support::TempFolder;

using Files = std::vector<std::pair<std::string, std::string>>;

// One content folder and what the check must say about it. An empty list of problems means the
// content has to pass.
struct ContentCase {
  const char* name;
  // Pairs of a path relative to the content folder and the text to write there.
  Files files;
  std::vector<std::string> problems;  // "file:pointer: message", all of them, in order
};

void PrintTo(const ContentCase& c, std::ostream* out) {
  *out << c.name;
}

// The start scene of a content folder, naming the worlds given.
std::pair<std::string, std::string> startWorld(const std::string& openWorld,
                                               const std::string& tutorialWorld) {
  // The raw string is broken around the two names so that they land inside its quotes. The world
  // defined here is called "Start", so passing "Start" names a world that exists.
  return {"worlds/Start.json", R"({"name": "Start", "entities": [{"name": "Boot", "components": [
            {"type": "Bootstrap", "fields": {"_openWorldScene": ")" +
                                   openWorld + R"(", "_tutorialWorldScene": ")" + tutorialWorld +
                                   R"(", "_testScene": ""}}]}]})"};
}

// The number is passed as text and inserted without quotes, so "99" is written as the JSON number
// 99 and "-1" can be tried just as easily. The closing "}}" ends the fields and then the record.
std::pair<std::string, std::string> debrisRecord(const std::string& typeDebris) {
  return {"config/Deb_Odd.json",
          R"({"type": "DebrisConfigSO", "id": "Deb_Odd", "fields": {"typeDebris": )" + typeDebris +
              "}}"};
}

class ContentCheckTest : public ::testing::TestWithParam<ContentCase> {
 protected:
  // Writes the files, runs the check over the folder as the game would have it, and returns each
  // problem as one line of text in the order it was reported.
  std::vector<std::string> problemsOf(const Files& files) {
    for (const auto& [path, json] : files) {
      const auto full = root.path() / path;
      // Each file brings its own folder, so a case without records has no config folder at all.
      std::filesystem::create_directories(full.parent_path());
      std::ofstream(full) << json;
    }
    engine::TypeRegistry types;
    // The check can only judge fields such as typeDebris by the game's own types, so these are
    // registered before the library is put to use.
    RegisterGameTypes(types);
    engine::ContentLibrary library(types);
    std::vector<std::string> texts;
    for (const auto& problem : findContentProblems(library, root.path())) {
      texts.push_back(problem.text());
    }
    return texts;
  }

  TempFolder root;
  LogCapture log;
};

// Comparing whole lists fixes the number and order of the problems, so an unexpected extra one
// fails the case too.
TEST_P(ContentCheckTest, FindsEveryProblemWhereItIsWritten) {
  EXPECT_EQ(problemsOf(GetParam().files), GetParam().problems);
}

// typeDebris 5 is the highest value allowed and passes in "Clean", while 99 and -1 fall on either
// side of the range 0 to 5. The manager case expects two problems from a single component, which
// shows that the check goes on after the first; its tutorial name "W" exists and is not reported.
INSTANTIATE_TEST_SUITE_P(
    GameContent, ContentCheckTest,
    ::testing::Values(
        ContentCase{"Clean", {startWorld("Start", "Start"), debrisRecord("5")}, {}},
        ContentCase{"EnumerationTooBig",
                    {startWorld("Start", "Start"), debrisRecord("99")},
                    {"config/Deb_Odd.json:/fields/typeDebris: expected TypeDebris from 0 to 5, "
                     "found 99"}},
        ContentCase{"EnumerationNegative",
                    {startWorld("Start", "Start"), debrisRecord("-1")},
                    {"config/Deb_Odd.json:/fields/typeDebris: expected TypeDebris from 0 to 5, "
                     "found -1"}},
        ContentCase{"OpenWorldThatIsNotThere",
                    {startWorld("Island", "Start")},
                    {"worlds/Start.json:/entities/0/components/0/fields/_openWorldScene: no "
                     "world named 'Island'"}},
        ContentCase{"ManagerNamingWorldsThatAreNotThere",
                    {startWorld("Start", "Start"),
                     {"worlds/W.json", R"({"name": "W", "entities": [{"name": "Managers",
                        "components": [{"type": "LevelManager", "fields": {
                          "_openWorldScene": "Island", "_tutorialWorldScene": "W",
                          "_testScene": "Test"}}]}]})"}},
                    {"worlds/W.json:/entities/0/components/0/fields/_openWorldScene: no world "
                     "named 'Island'",
                     "worlds/W.json:/entities/0/components/0/fields/_testScene: no world named "
                     "'Test'"}},
        ContentCase{"TemplateMissingInAWorld",
                    {startWorld("Start", "Start"),
                     {"worlds/W.json",
                      R"({"name": "W", "entities": [{"name": "Gone", "template": "T_Gone"}]})"}},
                    {"worlds/W.json:/entities/0/template: no template named 'T_Gone'"}}),
    [](const ::testing::TestParamInfo<ContentCase>& info) { return info.param.name; });

}  // namespace
}  // namespace island
