// Loading authored content from a folder: records, templates and worlds, the references between
// them, and where every problem is reported.
#include "engine/content/content_library.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../storage/temp_folder.hpp"
#include "../support/log_capture.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/euler.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace library_test {

using engine::Entity;
using engine::Ref;
using engine::Transform;

// A record that can point at another record and at a template. Content writes fallback as a record
// id and shell as "@" plus a template name; loading turns both into pointers to the objects the
// library itself hands out.
struct Tuning : engine::ConfigRecord {
  int speed = 0;
  const Tuning* fallback = nullptr;
  Ref<Entity> shell;
  static constexpr auto fields() {
    using engine::field;
    return std::tuple{field("speed", &Tuning::speed), field("fallback", &Tuning::fallback),
                      field("shell", &Tuning::shell)};
  }
};

class Lamp : public engine::Component {};

// Has a field for each way content can refer to something: a record by id, an entity, transform or
// component by path, a template by "@" name, and a list of paths. container is injected, so
// writing it in content is a reported problem.
class Turret : public engine::Component {
 public:
  int range = 0;
  const Tuning* tuning = nullptr;
  Ref<Entity> target;
  Ref<Transform> pivot;
  Ref<Turret> partner;
  Ref<Entity> shell;
  std::vector<Ref<Entity>> patrol;
  engine::Container* container = nullptr;

  static constexpr auto fields() {
    using engine::field;
    return std::tuple{
        field("range", &Turret::range),     field("tuning", &Turret::tuning),
        field("target", &Turret::target),   field("pivot", &Turret::pivot),
        field("partner", &Turret::partner), field("shell", &Turret::shell),
        field("patrol", &Turret::patrol),   engine::injected("container", &Turret::container)};
  }
};

// A component with a numbered enumeration and a world name, as the game's have.
enum class Signal : int { off = 0, blink = 1, Nothing = 2 };

// home is listed with worldName instead of field, which makes its text subject to a check against
// the names of the loaded worlds; a plain string field such as a title has no such check.
class Beacon : public engine::Component {
 public:
  Signal signal = Signal::off;
  std::string home;

  static constexpr auto fields() {
    return std::tuple{engine::field("signal", &Beacon::signal),
                      engine::worldName("home", &Beacon::home)};
  }
};

}  // namespace library_test

// Stands at global scope because a template can be specialised only from a namespace that encloses
// it, which library_test does not. It must also precede the first use that needs the range. Both
// ends count: 2 (Nothing) loads, while 99 and -1 are refused.
template <>
struct engine::EnumRange<library_test::Signal>
    : engine::EnumRangeFromZeroTo<library_test::Signal::Nothing> {};

namespace engine {
namespace {

using library_test::Beacon;
using library_test::Lamp;
using library_test::Tuning;
using library_test::Turret;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::StartsWith;

using Files = std::vector<std::pair<std::string, std::string>>;

// Type names as content writes them.
constexpr const char* kTuning = "library_test::Tuning";
constexpr const char* kTurret = "library_test::Turret";
constexpr const char* kLamp = "library_test::Lamp";
constexpr const char* kBeacon = "library_test::Beacon";

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // is not replaced again: "a" to "aa" ends instead of growing for ever. from must not be empty,
  // because an empty string is found at each position and the loop would not end.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Content is written with $TUNING, $TURRET, $LAMP and $BEACON for the type names.
std::string withTypes(std::string json) {
  // The four replacements can run in either order: no placeholder is the beginning of another, and
  // no type name contains a "$" that a later step could pick up.
  json = replaceAll(std::move(json), "$BEACON", kBeacon);
  json = replaceAll(std::move(json), "$TUNING", kTuning);
  json = replaceAll(std::move(json), "$TURRET", kTurret);
  return replaceAll(std::move(json), "$LAMP", kLamp);
}

// The shared sample content, full of references to things written elsewhere: fast names slow,
// T_Gun names fast and T_Shell, and Dock names Tower, which comes after it in the same list. Paths
// start at the name of a root, in a template the template's own name ("T_Gun/Barrel"). Several
// tests below rely on its values, such as range 4 and the tuning "fast" of T_Gun, so a change here
// reaches them too.
const Files kHarbour = {
    {"config/fast.json",
     R"({"type": "$TUNING", "id": "fast",
         "fields": {"speed": 9, "fallback": "slow", "shell": "@T_Shell"}})"},
    {"config/slow.json", R"({"type": "$TUNING", "id": "slow", "fields": {"speed": 2}})"},
    {"templates/T_Shell.json",
     R"({"name": "T_Shell", "components": [{"type": "$LAMP"}], "children": [{"name": "Core"}]})"},
    {"templates/T_Gun.json",
     R"({"name": "T_Gun", "children": [{"name": "Barrel"}],
         "components": [{"type": "$TURRET", "fields": {"range": 4, "tuning": "fast",
                                                       "target": "T_Gun/Barrel",
                                                       "shell": "@T_Shell"}}]})"},
    {"worlds/harbour.json",
     R"({"name": "Harbour", "entities": [
          {"name": "Dock", "active": false, "layer": 2, "position": [1, 2, 3],
           "rotation": [0, 90, 0], "scale": [2, 2, 2], "children": [{"name": "Crane"}],
           "components": [{"type": "$TURRET", "enabled": false,
                           "fields": {"range": 12, "tuning": "slow", "target": "Dock/Crane",
                                      "pivot": "Dock/Crane", "partner": "Tower",
                                      "patrol": ["Tower", "Dock/Crane"], "shell": "@T_Gun"}}]},
          {"name": "Tower", "components": [{"type": "$TURRET"}]}]})"},
};

class ContentLibraryTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so library has already been given types when
  // the four are registered. They need to be there by the time a test calls load().
  ContentLibraryTest() {
    types.component<Turret>();
    types.component<Lamp>();
    types.component<Beacon>();
    types.record<Tuning>();
  }

  void write(const Files& files) {
    for (const auto& [path, json] : files) {
      const auto full = folder.path() / path;
      // An ofstream does not create missing folders; without this line it would fail to open and
      // write nothing, with no error shown here.
      std::filesystem::create_directories(full.parent_path());
      // The stream is a temporary, so it is flushed and closed at the end of this statement and
      // the file is complete before a test loads it. Writing a path twice replaces the earlier
      // content.
      std::ofstream(full) << withTypes(json);
    }
  }

  std::string problemList() const {
    std::string text;
    for (const ContentProblem& p : library.problems()) text += p.text() + "\n";
    return text;
  }

  test_support::LogCapture log;
  test_support::TempFolder folder;
  TypeRegistry types;
  // Must stay below types: members are constructed in the order they are declared, and this one is
  // handed types. Destruction runs the other way, so the library goes before the registry it was
  // given.
  ContentLibrary library{types};
  // The Time the tests' worlds are constructed with. Worlds are locals of a test body, so they are
  // gone before the fixture and this member are destroyed.
  Time idle;
};

TEST_F(ContentLibraryTest, ResolvesRecordsTemplatesAndWorldReferences) {
  write(kHarbour);

  ASSERT_TRUE(library.load(folder.path())) << problemList();
  // The second stage: load() reads records and templates but merely parses worlds, so a bad
  // reference inside a world shows up here and not in the line above.
  ASSERT_TRUE(library.checkWorlds()) << problemList();
  EXPECT_THAT(library.problems(), IsEmpty());

  const Tuning* fast = library.record<Tuning>("fast");
  const Tuning* slow = library.record<Tuning>("slow");
  ASSERT_NE(fast, nullptr);
  ASSERT_NE(slow, nullptr);
  EXPECT_EQ(fast->speed, 9);
  // Compared by address: the id "slow" has to become a pointer to the very record the library
  // returns for it, not to an equal copy.
  EXPECT_EQ(fast->fallback, slow);
  EXPECT_EQ(fast->shell, library.templateRoot("T_Shell")) << "records may name templates";

  Entity* gun = library.templateRoot("T_Gun");
  ASSERT_NE(gun, nullptr);
  // The dereference has no null check of its own, so a T_Gun without its Turret would crash the
  // test here instead of failing an expectation.
  const Turret& gunTurret = *gun->getComponent<Turret>();
  EXPECT_EQ(gunTurret.range, 4);
  EXPECT_EQ(gunTurret.tuning, fast);
  EXPECT_EQ(gunTurret.target, gun->child(0));
  EXPECT_EQ(gunTurret.shell, library.templateRoot("T_Shell"));
  EXPECT_EQ(library.worldNames(), std::vector<std::string>{"Harbour"});
}

TEST_F(ContentLibraryTest, BuildsFreshEntitiesAsAuthoredEveryTime) {
  write(kHarbour);
  ASSERT_TRUE(library.load(folder.path())) << problemList();
  World first(idle, "Harbour");
  World second(idle, "Harbour");

  // Both worlds are built from the same content before either is checked, so a build that moved
  // entities out of the library, or pointed the first world's references at the second, would show
  // in the loop below.
  ASSERT_TRUE(library.buildWorld("Harbour", first));
  ASSERT_TRUE(library.buildWorld("Harbour", second));

  for (World* world : {&first, &second}) {
    // Dock is authored inactive, so this also relies on findEntity reaching inactive entities, and
    // through them their children such as Crane.
    Entity* dock = world->findEntity("Dock");
    Entity* crane = world->findEntity("Dock/Crane");
    Entity* tower = world->findEntity("Tower");
    ASSERT_TRUE(dock && crane && tower);
    EXPECT_FALSE(dock->activeSelf());
    EXPECT_EQ(dock->layer(), 2);
    EXPECT_EQ(dock->transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    // An exact comparison without tolerance: the authored angles have to give the same quaternion,
    // bit for bit in value, as math::fromEuler gives for them.
    EXPECT_EQ(dock->transform().localRotation(), math::fromEuler({0.0f, 90.0f, 0.0f}));
    EXPECT_EQ(dock->transform().localScale(), glm::vec3(2.0f));
    const Turret& turret = *dock->getComponent<Turret>();
    EXPECT_FALSE(turret.enabled());
    EXPECT_EQ(turret.range, 12);
    // Records are shared, not copied per world: the turrets of both worlds point at the library's
    // one "slow" record.
    EXPECT_EQ(turret.tuning, library.record<Tuning>("slow"));
    EXPECT_EQ(turret.target, crane);
    // The path "Dock/Crane" names an entity, and the type of the field decides what is stored:
    // target keeps the entity, pivot its transform, and partner, given "Tower", the Turret that
    // entity carries.
    EXPECT_EQ(turret.pivot, &crane->transform());
    EXPECT_EQ(turret.partner, tower->getComponent<Turret>());
    EXPECT_EQ(turret.patrol, (std::vector<Ref<Entity>>{tower, crane}));
    // An "@" reference stays on the template's root even in a built world. It names something to
    // copy from later, so nothing is placed in the world for it and both worlds see the same
    // entity.
    EXPECT_EQ(turret.shell, library.templateRoot("T_Gun"));
  }
  EXPECT_NE(first.findEntity("Dock"), second.findEntity("Dock"));
}

struct ProblemCase {
  // Becomes the last part of the test's name, so it must be unique within its suite and made of
  // letters, digits or underscores, as GoogleTest requires.
  const char* name;
  Files files;
  std::string expected;  // the start of the problem's text: "file:pointer: message"
};

class ContentProblemTest : public ContentLibraryTest,
                           public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(ContentProblemTest, IsReportedWithItsFileAndPointer) {
  write(GetParam().files);

  // Both stages run and their results are kept before being combined. Written as load() &&
  // checkWorlds(), a failed load would skip the second stage and the problems found there.
  const bool loaded = library.load(folder.path());
  const bool worlds = library.checkWorlds();

  EXPECT_FALSE(loaded && worlds);
  std::vector<std::string> texts;
  for (const ContentProblem& p : library.problems()) texts.push_back(p.text());
  // Other problems may be listed beside the expected one, and its message may go on after the
  // expected text; the file, the pointer and the beginning of the message are what is pinned down.
  EXPECT_THAT(texts, Contains(StartsWith(GetParam().expected))) << problemList();
}

// A world with one turret whose fields are given.
Files turretWorld(const std::string& fields) {
  // fields must be a complete JSON object, "{}" included; the tail then closes the component, its
  // list, Dock, the entity list and the world. The turret therefore sits at
  // /entities/0/components/0, the prefix of the pointers expected from this helper. Crane carries
  // no component, which the EntityLacksTheComponent case needs.
  return {{"worlds/w.json", R"({"name": "W", "entities": [{"name": "Dock",
            "children": [{"name": "Crane"}],
            "components": [{"type": "$TURRET", "fields": )" +
                                fields + "}]}]}"}};
}

Files plus(Files files, const Files& more) {
  // The first list is a copy, so shared constants such as kHarbour stay as they are. Files of more
  // come last and are written last, so on an equal path they win.
  files.insert(files.end(), more.begin(), more.end());
  return files;
}

// A valid record with no fields, which keeps their defaults. UnknownRecord uses it so that a
// Tuning exists but not the id asked for, and DuplicateRecordId uses it as the first owner of
// "slow".
const Files kSlow = {{"config/slow.json", R"({"type": "$TUNING", "id": "slow"})"}};

// A pointer ends at the exact value at fault: in ["Dock", "Quay"] the first path resolves, so the
// problem is at patrol/1. For duplicates the file that sorts later is blamed, slow2.json and not
// slow.json, so these cases depend on the reading order. Templates are read after those they
// place: two placing each other have no such order, and T_A cannot name T_B when T_B places T_A,
// because T_B does not exist yet when T_A is read.
INSTANTIATE_TEST_SUITE_P(
    Problems, ContentProblemTest,
    ::testing::Values(
        ProblemCase{
            "UnknownComponentType",
            {{"worlds/w.json",
              R"({"name": "W", "entities": [{"name": "A", "components": [{"type": "Nope"}]}]})"}},
            "worlds/w.json:/entities/0/components/0/type: unknown component type 'Nope'"},
        ProblemCase{"UnknownField", turretWorld(R"({"rnage": 3})"),
                    "worlds/w.json:/entities/0/components/0/fields/rnage: unknown member"},
        ProblemCase{"InjectedFieldAuthored", turretWorld(R"({"container": "x"})"),
                    "worlds/w.json:/entities/0/components/0/fields/container: member is filled at "
                    "run time"},
        ProblemCase{"WrongJsonType", turretWorld(R"({"range": "far"})"),
                    "worlds/w.json:/entities/0/components/0/fields/range: expected integer, "
                    "found string"},
        ProblemCase{"UnresolvablePath", turretWorld(R"({"target": "Dock/Winch"})"),
                    "worlds/w.json:/entities/0/components/0/fields/target: no entity at path "
                    "'Dock/Winch'"},
        ProblemCase{"EntityLacksTheComponent", turretWorld(R"({"partner": "Dock/Crane"})"),
                    "worlds/w.json:/entities/0/components/0/fields/partner: 'Dock/Crane' does not "
                    "carry a library_test::Turret"},
        ProblemCase{"UnresolvablePathInAList", turretWorld(R"({"patrol": ["Dock", "Quay"]})"),
                    "worlds/w.json:/entities/0/components/0/fields/patrol/1: no entity at path "
                    "'Quay'"},
        ProblemCase{"UnknownTemplate", turretWorld(R"({"shell": "@T_Missing"})"),
                    "worlds/w.json:/entities/0/components/0/fields/shell: no template named "
                    "'T_Missing'"},
        ProblemCase{"UnknownRecord", plus(kSlow, turretWorld(R"({"tuning": "medium"})")),
                    "worlds/w.json:/entities/0/components/0/fields/tuning: no record with id "
                    "'medium'"},
        ProblemCase{"OverridesOnAnEntityThatIsNoCopy",
                    {{"worlds/w.json", R"({"name": "W", "entities": [{"name": "A",
                        "overrides": [{"type": "$TURRET", "fields": {"range": 1}}]}]})"}},
                    "worlds/w.json:/entities/0/overrides: only a placed copy of a template"},
        ProblemCase{"OverrideOfAnEntityTheCopyLacks",
                    plus(kHarbour, {{"worlds/w.json", R"({"name": "W", "entities": [
                        {"name": "G", "template": "T_Gun", "overrides": [{"entity": "Muzzle",
                          "type": "$TURRET", "fields": {"range": 1}}]}]})"}}),
                    "worlds/w.json:/entities/0/overrides/0/entity: the copy has no entity at "
                    "'Muzzle'"},
        ProblemCase{"OverrideOfAComponentTheEntityLacks",
                    plus(kHarbour, {{"worlds/w.json", R"({"name": "W", "entities": [
                        {"name": "G", "template": "T_Gun", "overrides": [{"entity": "Barrel",
                          "type": "$TURRET", "fields": {"range": 1}}]}]})"}}),
                    "worlds/w.json:/entities/0/overrides/0/type: 'Barrel' of the copy has no "
                    "library_test::Turret to override"},
        ProblemCase{"OverriddenFieldMisspelt",
                    plus(kHarbour, {{"worlds/w.json", R"({"name": "W", "entities": [
                        {"name": "G", "template": "T_Gun", "overrides": [
                          {"type": "$TURRET", "fields": {"rnage": 1}}]}]})"}}),
                    "worlds/w.json:/entities/0/overrides/0/fields/rnage: unknown member"},
        ProblemCase{"PlacedCopyOfAMissingTemplate",
                    {{"worlds/w.json",
                      R"({"name": "W", "entities": [{"name": "A", "template": "T_Nope"}]})"}},
                    "worlds/w.json:/entities/0/template: no template named 'T_Nope'"},
        ProblemCase{
            "UnknownEntityMember",
            {{"worlds/w.json", R"({"name": "W", "entities": [{"name": "A", "chidren": []}]})"}},
            "worlds/w.json:/entities/0/chidren: unknown entity member"},
        ProblemCase{
            "ProblemInsideATemplate",
            {{"templates/T_A.json",
              R"({"name": "T_A", "children": [{"name": "B", "components": [{"type": "$TURRET", "fields": {"target": "T_A/C"}}]}]})"}},
            "templates/T_A.json:/children/0/components/0/fields/target: no entity at path "
            "'T_A/C'"},
        ProblemCase{
            "RecordFieldOfTheWrongType",
            {{"config/a.json", R"({"type": "$TUNING", "id": "a", "fields": {"speed": true}})"}},
            "config/a.json:/fields/speed: expected integer, found boolean"},
        ProblemCase{"UnknownRecordType",
                    {{"config/a.json", R"({"type": "Gadget", "id": "a"})"}},
                    "config/a.json:/type: unknown record type 'Gadget'"},
        ProblemCase{"DuplicateRecordId",
                    plus(kSlow, {{"config/slow2.json", R"({"type": "$TUNING", "id": "slow"})"}}),
                    "config/slow2.json:/id: the id 'slow' is used by another record"},
        ProblemCase{"DuplicateTemplate",
                    {{"templates/a.json", R"({"name": "T_A"})"},
                     {"templates/b.json", R"({"name": "T_A"})"}},
                    "templates/b.json:/name: another template is named 'T_A'"},
        ProblemCase{"DuplicateWorld",
                    {{"worlds/a.json", R"({"name": "W", "entities": []})"},
                     {"worlds/b.json", R"({"name": "W", "entities": []})"}},
                    "worlds/b.json:/name: another world is named 'W'"},
        ProblemCase{"TemplatesPlacingEachOther",
                    {{"templates/a.json",
                      R"({"name": "T_A", "children": [{"name": "B", "template": "T_B"}]})"},
                     {"templates/b.json",
                      R"({"name": "T_B", "children": [{"name": "A", "template": "T_A"}]})"}},
                    "templates/a.json:/: templates place each other in a loop: T_A -> T_B -> T_A"},
        ProblemCase{"PlacedTemplateNamingOneThatWaitsForIt",
                    {{"templates/a.json",
                      R"({"name": "T_A", "components": [{"type": "$TURRET",
                          "fields": {"shell": "@T_B"}}]})"},
                     {"templates/b.json",
                      R"({"name": "T_B", "children": [{"name": "A", "template": "T_A"}]})"}},
                    "templates/a.json:/components/0/fields/shell: names the template 'T_B', "
                    "which is read after this one"},
        ProblemCase{"InvalidJson",
                    {{"config/broken.json", R"({"type": )"}},
                    "config/broken.json:/: is not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

// A world whose one entity has a beacon with the given fields, and a template with one.
Files beaconWorld(const std::string& fields) {
  // W is the single world in this content, so "W" is a name that exists while "Atlantis" and, by
  // case, "w" are not. As in turretWorld, fields must be a whole JSON object.
  return {{"worlds/w.json", R"({"name": "W", "entities": [{"name": "Light",
            "components": [{"type": "$BEACON", "fields": )" +
                                fields + "}]}]}"}};
}
Files beaconTemplate(const std::string& fields) {
  // The beacon sits on the template's root, so its pointer begins at /components/0. The same
  // pointer in T_B.json is expected when T_C places T_B: the blame goes to the file that wrote the
  // name, not to the one that copied it.
  return {{"templates/T_B.json",
           R"({"name": "T_B", "components": [{"type": "$BEACON", "fields": )" + fields + "}]}"}};
}
// T_B placed in T_C: T_B is read, and its references resolved, before any world is.
const Files kBeaconPlaced = {
    {"templates/T_C.json", R"({"name": "T_C", "children": [{"name": "B", "template": "T_B"}]})"}};

// Numbers outside an enumeration and names of worlds the content does not have are refused
// wherever they are written.
INSTANTIATE_TEST_SUITE_P(
    EnumerationsAndWorldNames, ContentProblemTest,
    ::testing::Values(
        ProblemCase{"EnumerationTooBig", beaconWorld(R"({"signal": 99})"),
                    "worlds/w.json:/entities/0/components/0/fields/signal: expected "
                    "library_test::Signal from 0 to 2, found 99"},
        ProblemCase{"EnumerationNegative", beaconTemplate(R"({"signal": -1})"),
                    "templates/T_B.json:/components/0/fields/signal: expected "
                    "library_test::Signal from 0 to 2, found -1"},
        ProblemCase{"WorldNameInAWorld", beaconWorld(R"({"home": "Atlantis"})"),
                    "worlds/w.json:/entities/0/components/0/fields/home: no world named "
                    "'Atlantis'"},
        ProblemCase{"WorldNameInATemplate",
                    plus(beaconWorld("{}"), beaconTemplate(R"({"home": "Atlantis"})")),
                    "templates/T_B.json:/components/0/fields/home: no world named 'Atlantis'"},
        ProblemCase{"WorldNameInAPlacedTemplate",
                    plus(kBeaconPlaced, beaconTemplate(R"({"home": "Atlantis"})")),
                    "templates/T_B.json:/components/0/fields/home: no world named 'Atlantis'"},
        ProblemCase{"WorldNamesAreCaseSensitive", beaconWorld(R"({"home": "w"})"),
                    "worlds/w.json:/entities/0/components/0/fields/home: no world named 'w'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A world name is checked against every world, whichever file names it and whenever that file is
// read; "" names no world.
TEST_F(ContentLibraryTest, WorldNamesOfWorldsThatExistAreClean) {
  // Covers a world naming itself, a template naming a world from another file, that template
  // reached through two placements (Copy is T_C, which places T_B), and the empty name. signal 2
  // is the top of the range and has to be accepted.
  write(plus(plus(beaconWorld(R"({"home": "W", "signal": 2})"), kBeaconPlaced),
             plus(beaconTemplate(R"({"home": "Harbour"})"),
                  {{"worlds/harbour.json", R"({"name": "Harbour", "entities": [
                      {"name": "Pier", "components": [{"type": "$BEACON", "fields": {"home": ""}}]},
                      {"name": "Copy", "template": "T_C"}]})"}})));

  ASSERT_TRUE(library.load(folder.path())) << problemList();
  ASSERT_TRUE(library.checkWorlds()) << problemList();
  World world(idle, "W");
  ASSERT_TRUE(library.buildWorld("W", world));
  const Beacon& beacon = *world.findEntity("Light")->getComponent<Beacon>();
  EXPECT_EQ(beacon.home, "W");
  EXPECT_EQ(beacon.signal, library_test::Signal::Nothing);
}

TEST_F(ContentLibraryTest, BuildingAWorldWithProblemsSaysSo) {
  write(turretWorld(R"({"target": "Dock/Winch"})"));
  // The path 'Dock/Winch' is already wrong at this point, yet load() succeeds. checkWorlds() is
  // left out, so buildWorld() is the first to resolve the path and has to report it by itself.
  ASSERT_TRUE(library.load(folder.path())) << "worlds are only parsed when loading";
  World world(idle, "W");

  EXPECT_FALSE(library.buildWorld("W", world));
  EXPECT_THAT(log.text(), ::testing::HasSubstr("no entity at path 'Dock/Winch'"));
  // A name that belongs to no world is answered with false as well, so a caller can handle both
  // failures through the one result.
  EXPECT_FALSE(library.buildWorld("Atlantis", world));
}

// A template placed in another is complete when it is copied: its records, its references into
// itself and the templates it names, whatever the files' order ("A_Fort" sorts first).
TEST_F(ContentLibraryTest, TemplatesPlaceCompleteCopiesOfOtherTemplates) {
  // Three templates deep in references: A_Fort places T_Gun, which names T_Shell and the record
  // fast. The paths "A_Fort/Keep/Barrel" and "A_Fort/Keep" lead to entities and a Turret that
  // A_Fort does not write itself, so they resolve only once the copy of T_Gun has been put in
  // place.
  write(plus(kHarbour, {{"templates/A_Fort.json", R"({"name": "A_Fort",
                 "children": [{"name": "Keep", "template": "T_Gun", "position": [1, 0, 0]}],
                 "components": [{"type": "$TURRET",
                   "fields": {"target": "A_Fort/Keep/Barrel", "partner": "A_Fort/Keep"}}]})"},
                        {"worlds/yard.json", R"({"name": "Yard", "entities": [
                 {"name": "Fort", "template": "A_Fort"}]})"}}));
  ASSERT_TRUE(library.load(folder.path())) << problemList();
  ASSERT_TRUE(library.checkWorlds()) << problemList();
  World world(idle, "Yard");
  ASSERT_TRUE(library.buildWorld("Yard", world));

  // The placement's name replaces the template's: the root written as A_Fort is Fort in this
  // world, and Keep was T_Gun before it.
  Entity* keep = world.findEntity("Fort/Keep");
  ASSERT_NE(keep, nullptr);
  EXPECT_EQ(keep->transform().localPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
  const Turret& gun = *keep->getComponent<Turret>();
  // This reference has been through two copies: T_Gun/Barrel became A_Fort/Keep/Barrel when A_Fort
  // was read, and Fort/Keep/Barrel when the world was built. Skipping the remapping in either step
  // would leave it on a template's entity.
  EXPECT_EQ(gun.target, world.findEntity("Fort/Keep/Barrel"));
  EXPECT_EQ(gun.tuning, library.record<Tuning>("fast"));
  // The shell lies outside the copied tree, so both copies leave it pointing at the template's
  // root.
  EXPECT_EQ(gun.shell, library.templateRoot("T_Shell"));
  EXPECT_EQ(gun.range, 4);
  const Turret& fort = *world.findEntity("Fort")->getComponent<Turret>();
  EXPECT_EQ(fort.target, world.findEntity("Fort/Keep/Barrel"));
  EXPECT_EQ(fort.partner, &gun);
}

TEST_F(ContentLibraryTest, PlacesTemplateCopiesUnderTheirOwnNameAndPlacement) {
  // Two copies of one template under the same parent, differing in name, position, active flag and
  // an added child. Watch refers into them by their placed names, so its paths can resolve only
  // after the copies exist.
  write(plus(kHarbour, {{"worlds/yard.json", R"({"name": "Yard", "entities": [
                 {"name": "Guns", "children": [
                   {"name": "West", "template": "T_Gun", "position": [5, 0, 0],
                    "children": [{"name": "Flag"}]},
                   {"name": "East", "template": "T_Gun", "active": false}]},
                 {"name": "Watch", "components": [{"type": "$TURRET",
                   "fields": {"target": "Guns/West/Barrel", "partner": "Guns/East"}}]}]})"}}));
  ASSERT_TRUE(library.load(folder.path())) << problemList();
  ASSERT_TRUE(library.checkWorlds()) << problemList();
  World world(idle, "Yard");
  ASSERT_TRUE(library.buildWorld("Yard", world));

  Entity* west = world.findEntity("Guns/West");
  Entity* east = world.findEntity("Guns/East");
  ASSERT_TRUE(west && east);
  EXPECT_EQ(west->transform().localPosition(), glm::vec3(5.0f, 0.0f, 0.0f));
  EXPECT_TRUE(west->activeSelf());
  EXPECT_FALSE(east->activeSelf()) << "the placement's own flags win over the template's";
  // West ends up with two children, the template's Barrel and its own Flag; the check of
  // Guns/West/Barrel below shows that adding one did not displace the other.
  ASSERT_NE(world.findEntity("Guns/West/Flag"), nullptr) << "children are added to the copy's";
  // The copy's own references point into the copy, not into the template or the other copy.
  const Turret& westTurret = *west->getComponent<Turret>();
  EXPECT_EQ(westTurret.target, world.findEntity("Guns/West/Barrel"));
  // Checked for East as well as West: a remapping that kept the first copy's entities would
  // satisfy one of the two lines and fail the other.
  EXPECT_EQ(east->getComponent<Turret>()->target, world.findEntity("Guns/East/Barrel"));
  EXPECT_EQ(westTurret.range, 4);
  EXPECT_EQ(westTurret.tuning, library.record<Tuning>("fast"));
  const Turret& watch = *world.findEntity("Watch")->getComponent<Turret>();
  EXPECT_EQ(watch.target, world.findEntity("Guns/West/Barrel"));
  // East is inactive, but a path still leads to it and to its Turret.
  EXPECT_EQ(watch.partner, east->getComponent<Turret>());
}

// A placed copy keeps what its template authored except the fields its overrides name, which
// may point at entities of the file that places it; a copy placed inside another template is
// reached by its path.
TEST_F(ContentLibraryTest, OverridesChangeOnlyTheNamedFieldsOfACopy) {
  // An override without "entity" applies to the root of the copy. With it, the path starts below
  // that root: "Keep", not "Fort/Keep" or "A_Fort/Keep". The values inside fields are read as
  // paths of the placing world instead, which is why "Tower" and "West" are found, Tower even
  // though it is written last.
  write(plus(kHarbour, {{"templates/A_Fort.json", R"({"name": "A_Fort",
                 "children": [{"name": "Keep", "template": "T_Gun"}]})"},
                        {"worlds/yard.json", R"({"name": "Yard", "entities": [
                 {"name": "West", "template": "T_Gun", "overrides": [
                   {"type": "$TURRET", "fields": {"range": 7, "partner": "Tower"}}]},
                 {"name": "Fort", "template": "A_Fort", "overrides": [
                   {"entity": "Keep", "type": "$TURRET", "fields": {"patrol": ["Tower", "West"]}}]},
                 {"name": "Tower", "components": [{"type": "$TURRET"}]}]})"}}));
  ASSERT_TRUE(library.load(folder.path())) << problemList();
  ASSERT_TRUE(library.checkWorlds()) << problemList();
  World world(idle, "Yard");
  ASSERT_TRUE(library.buildWorld("Yard", world));

  const Turret& west = *world.findEntity("West")->getComponent<Turret>();
  const Turret& tower = *world.findEntity("Tower")->getComponent<Turret>();
  EXPECT_EQ(west.range, 7);
  // T_Gun authors no partner, so this also shows that an override can fill a field its template
  // left empty.
  EXPECT_EQ(west.partner, &tower);
  EXPECT_EQ(west.tuning, library.record<Tuning>("fast")) << "not named: as the template has it";
  EXPECT_EQ(west.target, world.findEntity("West/Barrel")) << "still the copy's own barrel";
  const Turret& keep = *world.findEntity("Fort/Keep")->getComponent<Turret>();
  // Stops the test on a wrong size, because the two lines below index into the list and would read
  // past its end.
  ASSERT_EQ(keep.patrol.size(), 2u);
  EXPECT_EQ(keep.patrol[0], world.findEntity("Tower"));
  EXPECT_EQ(keep.patrol[1], world.findEntity("West"));
  // The override of Keep names patrol alone, so range stays at T_Gun's 4. It also shows that
  // West's 7 did not reach the other copy of the same template.
  EXPECT_EQ(keep.range, 4);
  // The template itself is untouched: another copy has none of it.
  World other(idle, "Yard");
  // Builds the world a second time, so an override written into the template instead of the copy
  // has had two chances to show; T_Gun must still have its authored range of 4, not 7.
  ASSERT_TRUE(library.buildWorld("Yard", other));
  EXPECT_EQ(library.templateRoot("T_Gun")->getComponent<Turret>()->range, 4);
}

}  // namespace
}  // namespace engine
