/*
 * Checks the JSON text that the analytics records turn into: which members appear, in what order,
 * with what values and indentation. Each test builds a record, passes it through
 * Json::GetClassToJson and parses the text back with a parser that keeps member order. Order is
 * compared through memberNames, values by key.
 */
#include "game/level/analytics_reports.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Parsed = nlohmann::ordered_json;

// Relies on Parsed being ordered_json, which keeps the order of the text; plain nlohmann::json
// would sort the keys and hide a wrong order.
std::vector<std::string> memberNames(const Parsed& object) {
  std::vector<std::string> names;
  for (const auto& item : object.items()) names.push_back(item.key());
  return names;
}

TEST(AnalyticsReports, LevelStartKeepsTheMembersInOrderWithTheirValues) {
  const LevelStart start(4, "", 0, "", 0, false, "normal", "classic");
  const std::string text = Json::GetClassToJson(start);
  const Parsed parsed = Parsed::parse(text);

  EXPECT_EQ(memberNames(parsed),
            (std::vector<std::string>{"levelNumber", "levelName", "levelCount", "levelDiff",
                                      "levelLoop", "levelRandom", "levelType", "gameMode"}));
  EXPECT_EQ(parsed["levelNumber"], 4);
  EXPECT_EQ(parsed["levelName"], "");
  EXPECT_EQ(parsed["levelCount"], 0);
  EXPECT_EQ(parsed["levelRandom"], false);
  EXPECT_EQ(parsed["levelType"], "normal");
  EXPECT_EQ(parsed["gameMode"], "classic");

  // Indented by four spaces, one member per line.
  EXPECT_NE(text.find("{\n    \"levelNumber\": 4,\n    \"levelName\": \"\",\n"), std::string::npos)
      << text;
}

TEST(AnalyticsReports, AdsVideoWatchPutsTheInheritedMembersFirst) {
  AdsVideoWatch watch("rewarded", "UIChest", "watched", true);
  // The constructor fills the first four members and this call the seven level members, so both
  // have to run before the record is complete.
  watch.SetLevelData(6, "island", 0, "", 0, false, "normal");
  const Parsed parsed = Parsed::parse(Json::GetClassToJson(watch));

  EXPECT_EQ(memberNames(parsed),
            (std::vector<std::string>{"ad_type", "placement", "result", "connection",
                                      "level_number", "level_name", "level_count", "level_diff",
                                      "level_loop", "level_random", "level_type"}));
  EXPECT_EQ(parsed["ad_type"], "rewarded");
  EXPECT_EQ(parsed["placement"], "UIChest");
  EXPECT_EQ(parsed["result"], "watched");
  EXPECT_EQ(parsed["connection"], true);
  EXPECT_EQ(parsed["level_number"], 6);
  EXPECT_EQ(parsed["level_name"], "island");
  EXPECT_EQ(parsed["level_type"], "normal");
}

TEST(AnalyticsReports, RecordsWithoutAdditionsSerialiseLikeTheirBase) {
  const AdsVideoAvailable available("rewarded", "UIChest", "start", false);
  const AdsVideoStart start("rewarded", "UIChest", "start", false);
  // Compares the raw text, so member order and spacing have to match as well as the values.
  EXPECT_EQ(Json::GetClassToJson(start), Json::GetClassToJson(available));
  // Both sides are parsed first, so the indentation of the output plays no part here.
  EXPECT_EQ(Parsed::parse(Json::GetClassToJson(RateUs(5))), Parsed::parse(R"({"rate":5})"));
}

}  // namespace
