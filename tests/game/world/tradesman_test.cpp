// The tradesman: his guards hold him, the hero's coming sends him over the navigation mesh to his
// shop's post, where he puts the shop in service; a shop's second tradesman steps aside.
#include <algorithm>
#include <string>
#include <vector>

#include "../shops/shop_world.hpp"
#include "game/enemies/swordsman_main.hpp"
#include "game/world/tradesman_move.hpp"

namespace {

using shop_test_support::ShopWorldTest;
using shop_test_support::TestShop;
using shop_test_support::TestShopMain;

// The hero is put exactly where the tradesman waits, at distance zero, to set him off. kAway is 50
// units from that spot, sqrt(30² + 40²).
constexpr glm::vec3 kAtTradesman{10.0f, 0.0f, 0.0f};
constexpr glm::vec3 kAway{40.0f, 0.0f, 40.0f};

class TradesmanTest : public ShopWorldTest {
 protected:
  // Both helpers look the tradesman up afresh by path. at() dereferences the result unchecked, so
  // call it only after a successful start().
  TradesmanMain* tradesman() { return find<TradesmanMain>("Shop/Tradesman"); }
  glm::vec3 at() { return world().findEntity("Shop/Tradesman")->transform().position(); }
};

// A wall across the straight line from where he waits, (10, 0, 0), to his post, (0, 0, -7).
constexpr const char* kWall = R"(
  {"name": "Wall", "position": [5, 1, -2], "components": [
    {"type": "engine::NavMeshSource", "fields": {"size": [1, 2, 16], "obstacle": true}}]},)";

TEST_F(TradesmanTest, RunsAroundWhatStandsInHisWayToHisPost) {
  author(TestShop(0), kWall);
  ASSERT_TRUE(start());
  frames(4);
  placeHero(kAtTradesman);
  frames(2);
  ASSERT_EQ(tradesman()->typeState(), TypeState::move);
  TradesmanMove* move = find<TradesmanMove>("Shop/Tradesman");
  ASSERT_TRUE(move->agent()->pathComplete());
  // The path turns round the wall's end: more than the two ends of a straight line.
  EXPECT_GT(move->agent()->path().corners.size(), 2u);
  // The straight line is sqrt(10² + 7²), about 12.2 units, so the path has to be longer than about
  // 14.2.
  EXPECT_GT(move->agent()->path().length(), glm::distance(kAtTradesman, {0.0f, 0.0f, -7.0f}) + 2);
  // He has to finish the walk with the hero gone.
  placeHero(kAway);
  int framesWalked = 0;
  bool crossedTheWall = false;
  // The cap of 400 frames ends the loop if he never arrives; the state check after it then fails
  // instead of the test hanging.
  while (tradesman()->typeState() == TypeState::move && framesWalked < 400) {
    frames(1);
    ++framesWalked;
    const glm::vec3 p = at();
    // The wall is 1 by 16 units centred on (5, -2), so it covers x 4.5 to 5.5 and z -10 to 6. The
    // box checked is 0.1 wider on each side in x.
    crossedTheWall = crossedTheWall || (p.x > 4.4f && p.x < 5.6f && p.z > -10.0f && p.z < 6.0f);
  }
  EXPECT_FALSE(crossedTheWall);
  EXPECT_EQ(tradesman()->typeState(), TypeState::disable);
  // Slower than the straight line at his 4 units a second would be.
  EXPECT_GT(framesWalked * kFrame, glm::distance(kAtTradesman, {0.0f, 0.0f, -7.0f}) / 4.0f);
  EXPECT_NEAR(at().x, 0.0f, 1e-3f);
  EXPECT_NEAR(at().z, -7.0f, 1e-3f);
  EXPECT_TRUE(find<TestShopMain>("Shop")->isTradesman());
}

struct GuardCase {
  const char* name;
  // One entry per guard, true for a guard killed before the hero comes; empty means the shop has
  // none.
  std::vector<bool> guardsDead;
  bool follows;
};

// The mixed case puts the living guard last, so a check that stopped at the first dead guard would
// be caught.
const GuardCase kGuards[] = {
    {"Unguarded", {}, true},
    {"GuardAlive", {false}, false},
    {"GuardDead", {true}, true},
    {"OneOfTwoAlive", {true, false}, false},
};

class TradesmanGuardTest : public TradesmanTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(TradesmanGuardTest, FollowsTheHeroOnlyOnceEveryGuardIsDead) {
  // Bare swordsmen stand for the guards: only their state counts.
  std::string guards = "[";
  std::string units;
  // For {true, false} this builds the list ["Guard0", "Guard1"] and two entities of those names.
  // Each entity starts with a comma because it is appended after the shop's own JSON.
  for (std::size_t i = 0; i < GetParam().guardsDead.size(); ++i) {
    const std::string name = "Guard" + std::to_string(i);
    guards += (i > 0 ? ", \"" : "\"") + name + "\"";
    units += R"(, {"name": ")" + name + R"(", "position": [-20, 0, 20],
      "components": [{"type": "SwordsmanMain"}]})";
  }
  guards += "]";
  author(TestShop(0, true, R"(["Shop/Visual/SiteModel", "Shop/Visual/Building"])", guards) + units);
  ASSERT_TRUE(start());
  frames(4);
  for (std::size_t i = 0; i < GetParam().guardsDead.size(); ++i) {
    if (GetParam().guardsDead[i]) {
      find<SwordsmanMain>(("Guard" + std::to_string(i)).c_str())->ChangeState(TypeState::die);
    }
  }
  // Drops whatever start-up and the guards' deaths logged, so the comparison below sees only what
  // the hero's coming raises.
  journal.take();
  placeHero(kAtTradesman);
  frames(2);
  EXPECT_EQ(tradesman()->typeState(), GetParam().follows ? TypeState::move : TypeState::Nothing);
  // The whole journal is compared, order included; a guarded tradesman must raise nothing at all.
  EXPECT_EQ(journal.take(), GetParam().follows ? (std::vector<std::string>{"OnQuestTradesman",
                                                                           "OnQuest tradesman ''"})
                                               : std::vector<std::string>{});
}

// The case names become test name suffixes, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Guards, TradesmanGuardTest, ::testing::ValuesIn(kGuards),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TradesmanTest, MeetingHimAgainDoesNotCountTheQuestAgain) {
  author(TestShop(0));
  ASSERT_TRUE(start());
  frames(4);
  placeHero(kAtTradesman);
  // With no wall, about 12.2 units at 4 units a second take some 3.1 seconds, so five are enough
  // to reach the post.
  seconds(5.0f);
  ASSERT_EQ(tradesman()->typeState(), TypeState::disable);
  placeHero(kAway);
  frames(2);
  // Clears the first meeting's events, leaving only the second meeting to be counted.
  journal.take();
  placeHero({0.0f, 0.0f, -7.0f});
  seconds(1.0f);
  EXPECT_EQ(tradesman()->typeState(), TypeState::disable);
  const std::vector<std::string> events = journal.take();
  EXPECT_EQ(std::count(events.begin(), events.end(), "OnQuestTradesman"), 0);
}

TEST_F(TradesmanTest, AShopsSecondTradesmanStepsAside) {
  // The two extra tradesmen claim the same shop in different ways: Second names its entity, ByKind
  // gives only the type and index.
  author(TestShop(0) + R"(, {"name": "Second", "position": [12, 0, 0], "components": [
    {"type": "TradesmanMain", "fields": {"_typeShop": 5, "_shopComponent": "Shop",
      "_isActive": false}}]},
    {"name": "ByKind", "position": [14, 0, 0], "components": [
    {"type": "TradesmanMain", "fields": {"_typeShop": 5, "_index": 0}}]})");
  ASSERT_TRUE(start());
  frames(4);
  EXPECT_FALSE(active("Second"));
  EXPECT_FALSE(active("ByKind"));
  EXPECT_TRUE(active("Shop/Tradesman"));
  EXPECT_EQ(find<TestShopMain>("Shop")->tradesmanComponent(), tradesman());
}

}  // namespace
