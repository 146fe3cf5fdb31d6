/*
 * Checks how values and records turn into Json and back: what a read accepts, what a refused read
 * leaves behind and what it reports. A record lists its members in fields(), and toJson,
 * writeRecord and fromJson work from that list, using the Codec of each member's type. Reads get
 * their ReadContext from Problems, which gathers pairs of JSON pointer and message, so a test can
 * compare the value and the place of each complaint. Scalars go through readValue and expectCases,
 * which call Codec<T>::read directly. The specialisations of Codec and EnumRange must stand before
 * the first use of their types.
 */
#include "engine/content/codec.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// A type whose codec lives outside codec.hpp, as asset handles and references will.
struct AssetName {
  std::string path;
  bool operator==(const AssetName&) const = default;
};

}  // namespace

// An enumeration that declares its numbers, as the game's do; outside the anonymous namespace so
// that messages name it plainly.
namespace codec_test {
// Nothing is an ordinary last value here, not a count: 3 may be read and 4 may not.
enum class Colour : std::int32_t { red = 0, green = 1, blue = 2, Nothing = 3 };
}  // namespace codec_test

// The range includes its end, so 0 to 3 pass. An enumeration without such a specialisation, like
// Tool below, accepts whatever number fits its underlying type.
template <>
struct engine::EnumRange<codec_test::Colour>
    : engine::EnumRangeFromZeroTo<codec_test::Colour::Nothing> {};

// The contract of a codec's read: on input that does not fit, report through the context, return
// false and leave the value as it was.
template <>
struct engine::Codec<AssetName> {
  static void write(const AssetName& value, Json& json) { json = "asset:" + value.path; }
  static bool read(const Json& json, AssetName& value, ReadContext& context) {
    // The kind is checked first because get_ref throws on a value that is not a string. Searching
    // backwards from position 0 can only match at the very start, so this is a prefix test.
    if (!json.is_string() || json.get_ref<const std::string&>().rfind("asset:", 0) != 0) {
      context.problem("expected asset name");
      return false;
    }
    // Six is the length of the prefix: asset:ui/coin gives ui/coin.
    value.path = json.get<std::string>().substr(6);
    return true;
  }
};

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;

enum class Tool : std::uint8_t { sword, axe, pick };

struct Stats {
  // The defaults are neither zero nor equal to the values the tests read, so a kept default can be
  // told from a cleared one.
  int power = 1;
  float reach = 1.5f;
  bool operator==(const Stats&) const = default;
  // Pairs each JSON name with a pointer to its member. The order of the list is the order of the
  // members in the JSON.
  static constexpr auto fields() {
    return std::tuple{field("power", &Stats::power), field("reach", &Stats::reach)};
  }
};

struct Manager {};

struct Progress {
  int levelNumber = 3;  // not zero, so "kept" cannot be confused with "cleared"
  std::string sceneName = "Tutorial";
  static constexpr auto fields() {
    return std::tuple{field("levelNumber", &Progress::levelNumber),
                      field("sceneName", &Progress::sceneName)};
  }
};

struct Hero : Progress {
  Tool tool = Tool::sword;
  Stats stats;
  std::vector<std::string> items{"stick"};
  std::array<int, 2> slots{1, 2};
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  unsigned coins = 10;
  double ratio = 0.5;
  std::vector<AssetName> icons;
  Manager* _manager = nullptr;  // no codec exists for it: compiling proves it is skipped

  static constexpr auto fields() {
    // A base's members come only through this concatenation; without it levelNumber and sceneName
    // would be neither written nor read. Putting them first places them first in the JSON.
    return std::tuple_cat(
        Progress::fields(),
        std::tuple{field("tool", &Hero::tool), field("stats", &Hero::stats),
                   field("items", &Hero::items), field("slots", &Hero::slots),
                   field("position", &Hero::position), field("rotation", &Hero::rotation),
                   field("coins", &Hero::coins), field("ratio", &Hero::ratio),
                   field("icons", &Hero::icons), injected("_manager", &Hero::_manager)});
  }
};

struct Problems {
  std::vector<std::pair<std::string, std::string>> seen;  // pointer, message

  ReadContext context(bool reportUnknown = false) {
    ReadContext result;
    result.reportUnknownMembers = reportUnknown;
    // The context holds a pointer to this object, so a Problems must outlive its contexts and must
    // not be moved while one is in use. The views are copied into strings because they need not
    // outlast the call.
    result.report = [this](std::string_view pointer, std::string_view message) {
      seen.emplace_back(pointer, message);
    };
    return result;
  }
};

// Every member with a codec differs from its default, so one that was not written or not read
// shows up. Several values are awkward on purpose: 0.1f and a third are not exact in binary, and
// 4000000000 does not fit a signed 32-bit integer.
Hero changedHero() {
  Hero hero;
  hero.levelNumber = 12;
  hero.sceneName = "Island";
  hero.tool = Tool::pick;
  hero.stats = {7, 0.1f};
  hero.items = {"wood", "gold"};
  hero.slots = {5, -6};
  hero.position = {1.25f, -2.0f, 1e-7f};
  // The constructor takes w first: this is w 0.5 with x, y, z of 0.1, 0.2, 0.3, while the JSON
  // puts w last.
  hero.rotation = glm::quat(0.5f, 0.1f, 0.2f, 0.3f);
  hero.coins = 4000000000u;
  hero.ratio = 1.0 / 3.0;
  hero.icons = {{"ui/coin"}};
  return hero;
}

// Hero has no comparison of its own. Going member by member also names the one that differs, but a
// member added to Hero has to be added here by hand.
void expectSameHero(const Hero& actual, const Hero& expected) {
  EXPECT_EQ(actual.levelNumber, expected.levelNumber);
  EXPECT_EQ(actual.sceneName, expected.sceneName);
  EXPECT_EQ(actual.tool, expected.tool);
  EXPECT_EQ(actual.stats, expected.stats);
  EXPECT_EQ(actual.items, expected.items);
  EXPECT_EQ(actual.slots, expected.slots);
  EXPECT_EQ(actual.position, expected.position);
  EXPECT_EQ(actual.rotation, expected.rotation);
  EXPECT_EQ(actual.coins, expected.coins);
  EXPECT_EQ(actual.ratio, expected.ratio);
  EXPECT_EQ(actual.icons, expected.icons);
}

TEST(CodecRecord, RoundTripsThroughTextWithBaseMembersFirstAndEnumsAsNumbers) {
  const Hero saved = changedHero();
  const Json json = toJson(saved);

  std::vector<std::string> names;
  // Json keeps its members in the order they were inserted, so this checks the writing order. The
  // injected _manager must not appear.
  for (const auto& [name, value] : json.items()) names.push_back(name);
  EXPECT_THAT(names, ElementsAre("levelNumber", "sceneName", "tool", "stats", "items", "slots",
                                 "position", "rotation", "coins", "ratio", "icons"));
  EXPECT_EQ(json["tool"], 2);
  // The parsed numbers are doubles, so equality also needs the floats written by their short
  // decimal form. 0.1f merely widened to double would be 0.100000001490116 and compare unequal.
  EXPECT_EQ(json["rotation"], Json::parse("[0.1,0.2,0.3,0.5]"));  // x, y, z, then w
  EXPECT_EQ(json["icons"], Json::parse(R"(["asset:ui/coin"])"));

  Problems problems;
  auto context = problems.context(true);
  Hero loaded;
  // Goes through text rather than handing the Json over directly, so printing and parsing the
  // numbers is part of the round trip. The context reports unknown members, so a name written but
  // not known to the reader would be caught.
  fromJson(Json::parse(json.dump()), loaded, context);
  expectSameHero(loaded, saved);
  EXPECT_THAT(problems.seen, IsEmpty());
}

TEST(CodecRecord, MissingMembersKeepDefaultsAndUnknownOnesAreIgnoredUnlessAsked) {
  // typo is in no list, while _manager is listed but injected: neither is loaded, and the strict
  // read below gives each its own message.
  const Json json = Json::parse(R"({"sceneName":"Island","typo":1,"_manager":5})");
  Problems quiet;
  auto saveContext = quiet.context(false);
  Hero hero;
  fromJson(json, hero, saveContext);
  EXPECT_EQ(hero.sceneName, "Island");
  EXPECT_EQ(hero.levelNumber, 3);
  EXPECT_EQ(hero.items, std::vector<std::string>{"stick"});
  EXPECT_EQ(hero._manager, nullptr);
  EXPECT_THAT(quiet.seen, IsEmpty());

  Problems strict;
  auto contentContext = strict.context(true);
  fromJson(json, hero, contentContext);
  EXPECT_THAT(strict.seen, ElementsAre(Pair("/typo", "unknown member"),
                                       Pair("/_manager", HasSubstr("run time"))));
}

TEST(CodecRecord, MembersThatDoNotFitKeepTheirValueAndAreReportedWhereTheyAre) {
  const Json json = Json::parse(R"({
    "levelNumber": "x", "sceneName": "Island", "tool": 9,
    "stats": {"power": 2.5, "reach": 4},
    "items": ["a", 3], "slots": [1, 2, 3], "position": [1, 2], "coins": -1,
    "~a/b": 0
  })");
  Problems problems;
  auto context = problems.context(true);
  Hero hero;
  fromJson(json, hero, context);

  EXPECT_EQ(hero.levelNumber, 3);
  EXPECT_EQ(hero.sceneName, "Island");  // a bad neighbour does not stop the rest
  // Tool declares no range and 9 fits its eight bits, so the number is taken although no
  // enumerator has it. It is therefore absent from the problems below.
  EXPECT_EQ(hero.tool, static_cast<Tool>(9));
  // A nested record is read member by member: the power of 2.5 is refused and stays 1, while the
  // reach beside it is taken.
  EXPECT_EQ(hero.stats, (Stats{1, 4.0f}));
  // Lists are taken whole or not at all. The second element is bad, so the good "a" is dropped too
  // and the default list stays.
  EXPECT_EQ(hero.items, std::vector<std::string>{"stick"});
  EXPECT_EQ(hero.slots, (std::array<int, 2>{1, 2}));
  EXPECT_EQ(hero.position, glm::vec3(0.0f));
  EXPECT_EQ(hero.coins, 10u);
  // Places are given as JSON Pointers, where a tilde inside a name is written ~0 and a slash ~1.
  // The member ~a/b therefore appears as /~0a~1b and cannot be mistaken for a nested one.
  EXPECT_THAT(problems.seen,
              ElementsAre(Pair("/levelNumber", "expected integer, found string"),
                          Pair("/stats/power", "expected integer, found number 2.5"),
                          Pair("/items/1", "expected string, found integer 3"),
                          Pair("/slots", "expected array of 2, found array of 3"),
                          Pair("/position", "expected array of 3, found array of 2"),
                          Pair("/coins", "expected integer from 0 to 4294967295, found -1"),
                          Pair("/~0a~1b", "unknown member")));
}

// Saves write over the JSON of the previous save; whatever that held, the result must be what a
// fresh write gives, members in list order.
TEST(CodecRecord, WritingOverEarlierJsonGivesWhatAFreshWriteGives) {
  Json reordered = toJson(changedHero());
  // Erasing and adding again moves levelNumber to the end, since members stay in insertion order.
  reordered.erase("levelNumber");
  reordered["levelNumber"] = 1;
  Json extra = toJson(Hero{});
  extra["removedLongAgo"] = true;
  Json wrongKinds = toJson(Hero{});
  wrongKinds["stats"] = "strong";
  wrongKinds["items"] = Json::object();
  wrongKinds["sceneName"] = 4;
  wrongKinds["rotation"] = Json::array({1, 2});
  const std::vector<std::pair<const char*, Json>> earlier = {
      {"null", Json()},
      {"a string", Json("Island")},
      {"an array", Json::array({1, 2})},
      {"an empty object", Json::object()},
      {"the same shape, other values", toJson(Hero{})},
      {"members in another order", reordered},
      {"an extra member", extra},
      {"members of other kinds", wrongKinds},
  };
  // The two heroes have lists of different lengths, two items and one icon against one item and
  // none, so writing over the same shape covers arrays that grow as well as arrays that shrink.
  for (const Hero& hero : {changedHero(), Hero{}}) {
    for (const auto& [name, before] : earlier) {
      // A fresh copy each time, so that no write sees the result of the one before.
      Json json = before;
      writeRecord(hero, json);
      // Compared as text, which covers the order of the members as well as their values.
      EXPECT_EQ(json.dump(), toJson(hero).dump()) << "over " << name;
    }
  }
}

TEST(CodecRecord, WritingTheSameShapeAgainReusesItsStorage) {
  Json json = toJson(changedHero());
  // The addresses of the text, the item list and the first member are noted before the second
  // write. Finding them unchanged afterwards shows that the write assigned over what was there.
  // The new values must not need more room, or a reallocation would be legitimate.
  const auto* scene = json["sceneName"].get_ref<const std::string&>().data();
  const auto* items = json["items"].get_ref<const Json::array_t&>().data();
  const auto* members = &json.get_ref<const Json::object_t&>().front();
  Hero next = changedHero();
  next.sceneName = "Harbor";  // no longer than before
  next.items = {"ore"};       // shorter
  next.levelNumber = 99;
  writeRecord(next, json);
  EXPECT_EQ(json["sceneName"].get_ref<const std::string&>().data(), scene);
  EXPECT_EQ(json["items"].get_ref<const Json::array_t&>().data(), items);
  EXPECT_EQ(&json.get_ref<const Json::object_t&>().front(), members);
  EXPECT_EQ(json.dump(), toJson(next).dump());
}

TEST(CodecRecord, InputOtherThanAnObjectChangesNothing) {
  for (const char* text : {"[1]", "null", "\"Island\"", "4"}) {
    Problems problems;
    auto context = problems.context();
    Hero hero;
    // Neither the default 3 nor zero, so a read that reset the hero before refusing the input
    // would be noticed.
    hero.levelNumber = 8;
    fromJson(Json::parse(text), hero, context);
    EXPECT_EQ(hero.levelNumber, 8) << text;
    ASSERT_EQ(problems.seen.size(), 1u) << text;
    EXPECT_THAT(problems.seen[0].second, HasSubstr("expected object")) << text;
  }
}

template <class T>
struct ReadOutcome {
  bool accepted;
  T value;
  std::vector<std::pair<std::string, std::string>> problems;
};

// Calls the codec itself, without a record around it, so a problem with the value as a whole is
// reported at the empty pointer, the root.
template <class T>
ReadOutcome<T> readValue(const char* text, T initial) {
  Problems problems;
  auto context = problems.context();
  T value = initial;
  const bool accepted = Codec<T>::read(Json::parse(text), value, context);
  return {accepted, value, problems.seen};
}

template <class T>
struct ValueCase {
  const char* json;
  bool accepted;
  T expected;  // the value after the read; the initial one when refused
};

template <class T>
void expectCases(T initial, std::initializer_list<ValueCase<T>> cases) {
  for (const auto& c : cases) {
    const auto outcome = readValue<T>(c.json, initial);
    EXPECT_EQ(outcome.accepted, c.accepted) << c.json;
    EXPECT_EQ(outcome.value, c.expected) << c.json;
    // Ties the report to the result in both directions: a refused read must say why, and an
    // accepted one must say nothing.
    EXPECT_EQ(outcome.problems.empty(), c.accepted) << c.json;
  }
}

TEST(CodecValue, IntegersTakeOnlyIntegralNumbersInRange) {
  // The limits are tried on both sides: 127 and -128 fit, 128 and -129 do not. What counts is the
  // value and not its spelling, so 2.0 is taken as 2, but true and a quoted 1 are not numbers.
  expectCases<std::int8_t>(5, {{"127", true, 127},
                               {"-128", true, -128},
                               {"128", false, 5},
                               {"-129", false, 5},
                               {"2.0", true, 2},
                               {"2.5", false, 5},
                               {"true", false, 5},
                               {"\"1\"", false, 5}});
  // Minus zero is written with a sign but equals zero, so even an unsigned type takes it.
  expectCases<std::uint8_t>(5, {{"255", true, 255}, {"-1", false, 5}, {"-0.0", true, 0}});
  expectCases<std::int64_t>(
      5, {{"-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
          {"9223372036854775808", false, 5},
          {"9.223372036854775807e18", false, 5},  // 2^63 as a double: one past the top
          {"1e300", false, 5}});
  // The refused number is 2^64 as a double, one past the top. The largest 64-bit value itself
  // rounds to that double, so a range check done in double could not tell the two apart.
  expectCases<std::uint64_t>(
      5, {{"18446744073709551615", true, std::numeric_limits<std::uint64_t>::max()},
          {"1.8446744073709552e19", false, 5}});
}

TEST(CodecValue, OtherScalarsRefuseWhatDoesNotFit) {
  expectCases<bool>(true, {{"false", true, false}, {"0", false, true}, {"null", false, true}});
  // 3.5e38 lies just above the largest float, about 3.4028e38, and is refused rather than turned
  // into infinity. An integer such as 3 is welcome where a float is expected.
  expectCases<float>(1.0f, {{"3", true, 3.0f},
                            {"-0.25", true, -0.25f},
                            {"1e300", false, 1.0f},
                            {"3.5e38", false, 1.0f},
                            {"\"3\"", false, 1.0f}});
  expectCases<double>(1.0, {{"1e300", true, 1e300}, {"[]", false, 1.0}});
  expectCases<std::string>("old", {{"\"new\"", true, "new"}, {"{}", false, "old"}});
  // 256 shows that the range is checked before narrowing: cut to eight bits it would become 0 and
  // pass as sword. In the same way -1 would become 255.
  expectCases<Tool>(Tool::axe, {{"0", true, Tool::sword},
                                {"256", false, Tool::axe},
                                {"-1", false, Tool::axe},
                                {"\"pick\"", false, Tool::axe}});
}

TEST(CodecValue, EnumerationsWithADeclaredRangeRefuseOtherNumbers) {
  using codec_test::Colour;
  // 2147483648 is one more than the 32-bit underlying type can hold, so it has to be refused
  // before any conversion, just as 4 is refused for lying past Nothing.
  expectCases<Colour>(Colour::green, {{"0", true, Colour::red},
                                      {"3", true, Colour::Nothing},
                                      {"4", false, Colour::green},
                                      {"99", false, Colour::green},
                                      {"-1", false, Colour::green},
                                      {"2147483648", false, Colour::green},
                                      {"1.5", false, Colour::green}});
  EXPECT_THAT(readValue<Colour>("99", Colour::green).problems,
              ElementsAre(Pair("", "expected codec_test::Colour from 0 to 3, found 99")));
  EXPECT_THAT(readValue<Colour>("-1", Colour::green).problems,
              ElementsAre(Pair("", "expected codec_test::Colour from 0 to 3, found -1")));
}

// A save file's record with a number outside its enumeration keeps that member's default, as it
// does for any member that does not fit, and says where it was.
struct Paint {
  // The default is 2 rather than 0, so a kept value cannot be confused with a cleared one.
  codec_test::Colour colour = codec_test::Colour::blue;
  int coats = 1;
  static constexpr auto fields() {
    return std::tuple{field("colour", &Paint::colour), field("coats", &Paint::coats)};
  }
};

TEST(CodecRecord, AnEnumerationOutOfRangeKeepsItsDefault) {
  Problems problems;
  auto context = problems.context();
  Paint paint;

  // coats follows the bad colour and must still be read.
  fromJson(Json::parse(R"({"colour": 7, "coats": 3})"), paint, context);

  EXPECT_EQ(paint.colour, codec_test::Colour::blue);
  EXPECT_EQ(paint.coats, 3);
  EXPECT_THAT(problems.seen,
              ElementsAre(Pair("/colour", "expected codec_test::Colour from 0 to 3, found 7")));
}

TEST(CodecValue, FloatsReadBackBitIdenticalAndPrintShort) {
  // The corners of the type: minus zero, the largest and smallest values, a denormal and the
  // neighbour of 1. 16777217 is 2^24 + 1, which a float cannot hold, so the literal itself is
  // already 16777216.
  const float values[] = {0.1f,
                          1.0f / 3.0f,
                          -0.0f,
                          16777217.0f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::nextafter(1.0f, 2.0f)};
  for (const float value : values) {
    Json json;
    Codec<float>::write(value, json);
    // None of the values tried is 7, so a read that returned true without storing anything would
    // fail.
    float loaded = 7.0f;
    Problems problems;
    auto context = problems.context();
    ASSERT_TRUE(Codec<float>::read(Json::parse(json.dump()), loaded, context)) << value;
    // Bits are compared because -0.0f == 0.0f holds, and a lost sign would otherwise go unnoticed.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded), std::bit_cast<std::uint32_t>(value))
        << json.dump();
  }
  Json json;
  Codec<float>::write(0.1f, json);
  // The float widened to double would print as 0.10000000149011612.
  EXPECT_EQ(json.dump(), "0.1");
}

TEST(CodecValue, VectorsOfRecordsReportInsideElements) {
  // The old element must not show through. The first new record gives only power, and its reach
  // comes out as the default 1.5, not as the 9 that stood here.
  std::vector<Stats> stats{{9, 9.0f}};
  Problems problems;
  auto context = problems.context();
  // Set as if the list were nested in a larger document. Places inside it are appended to this,
  // and the read must put it back as it was, even after a problem further down.
  context.pointer = "/list";

  // The read succeeds despite the bad member, because a record as such is accepted. A list of
  // plain strings with one bad element is refused as a whole.
  ASSERT_TRUE(Codec<std::vector<Stats>>::read(Json::parse(R"([{"power":2},{"reach":"far"}])"),
                                              stats, context));
  // A record is read member by member, so the bad member alone falls back to its default.
  EXPECT_EQ(stats, (std::vector<Stats>{{2, 1.5f}, {1, 1.5f}}));
  EXPECT_THAT(problems.seen, ElementsAre(Pair("/list/1/reach", "expected number, found string")));
  EXPECT_EQ(context.pointer, "/list");
}

TEST(CodecValue, GlmValuesAreArraysInComponentOrder) {
  Json json;
  Codec<glm::vec4>::write({1.0f, 2.0f, 3.0f, 4.0f}, json);
  EXPECT_EQ(json, Json::parse("[1,2,3,4]"));
  // Written over the four numbers from before, so the array has to shrink to two.
  Codec<glm::vec2>::write({-1.0f, 0.5f}, json);
  EXPECT_EQ(json, Json::parse("[-1,0.5]"));

  // The order in JSON is x, y, z, w, so the 1 is y and w becomes 0. The initial value has them the
  // other way round, so both have to change.
  const auto quat = readValue<glm::quat>("[0,1,0,0]", glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  ASSERT_TRUE(quat.accepted);
  EXPECT_EQ(quat.value.w, 0.0f);
  EXPECT_EQ(quat.value.y, 1.0f);

  // The first and third numbers fit, yet the vector stays at 9 throughout: no component is stored
  // unless all of them can be read.
  const auto partly = readValue<glm::vec3>("[1,\"2\",3]", glm::vec3(9.0f));
  EXPECT_FALSE(partly.accepted);
  EXPECT_EQ(partly.value, glm::vec3(9.0f));
  EXPECT_THAT(partly.problems, ElementsAre(Pair("/1", "expected number, found string")));
}

}  // namespace
}  // namespace engine
