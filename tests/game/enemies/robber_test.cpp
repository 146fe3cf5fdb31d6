// The robber: his blows steal from the inventory when it holds enough, pieces fly for every three
// stolen, and what he stole comes back once when he is killed.
#include <string>

#include "enemy_world.hpp"

namespace {

using enemy_test_support::EnemyRecord;
using enemy_test_support::EnemyWorldTest;
using enemy_test_support::kPost;

// Plays the robber's fights in a small world and checks coins, hero health and debris after each
// step. The shared helpers bring him to his attack state, and the tests then call ApplyDamage on
// his animation event part themselves, so the blow falls at a known moment. Theft amounts and the
// princess run as parameter tables on fixtures derived from this one. A robber has to be engaged
// before he is given coins to steal, because the coin type is read from his own config.
class RobberTest : public EnemyWorldTest {
 protected:
  // Gives him at most 60 frames to reach his attack state and returns him even when he has not, so
  // callers check both the pointer and the state.
  RobberComponent* engaged(const EnemyRecord& record = {}) {
    if (!start(record)) return nullptr;
    RobberComponent* robber = placeRobber(kPost);
    if (robber == nullptr) return nullptr;
    placeHero({4.0f, 0.0f, 0.0f});
    for (int i = 0; i < 60 && robber->typeState() != TypeState::attack; ++i) frames(1);
    return robber;
  }
  // Uses the resource his config names, so that what the hero carries is what this robber takes.
  void giveCoins(const RobberComponent& robber, int amount) {
    inventory().AddResource(robber.robberConfigSO()->data(), amount);
  }
  void kill(RobberComponent& robber) { part<EnemyHealth>(robber)->TakeDamage(1000.0f, 0.0f); }
  // EndDeath is called by hand to finish the death, then 2.5 seconds pass for him to come back.
  void revive(RobberComponent& robber) {
    part<RobberAnimationEvent>(robber)->EndDeath();
    seconds(2.5f);
  }
};

TEST_F(RobberTest, GivesBackWhatHeStoleOnlyAtTheDeathThatFollowsTheTheft) {
  RobberComponent* robber = engaged();
  ASSERT_NE(robber, nullptr);
  ASSERT_EQ(robber->typeState(), TypeState::attack);
  giveCoins(*robber, 10);
  const float heroBefore = heroHealth()->health();
  part<RobberAnimationEvent>(*robber)->ApplyDamage();
  EXPECT_EQ(coins(), 7);
  EXPECT_FLOAT_EQ(heroHealth()->health(), heroBefore - 5.0f);
  kill(*robber);
  // The division is between integers: 44 / 3 is 14, so the first death leaves 7 + 3 + 14 = 24
  // coins, the stolen 3 among them.
  EXPECT_EQ(coins(), 7 + 3 + 44 / 3);
  revive(*robber);
  ASSERT_NE(robber->typeState(), TypeState::die);
  kill(*robber);
  // The second death adds only the 14, giving 38; the stolen 3 were already handed back and no new
  // theft came between.
  EXPECT_EQ(coins(), 7 + 3 + 44 / 3 + 44 / 3);
}

struct TheftCase {
  const char* name;
  int perBlow;
  int carried;
  int stolen;
  std::size_t pieces;
};

// Pieces are the stolen amount divided by three and rounded down: 7 gives 2, and 2 gives none. In
// the last row he wants 3 and the hero has 2, so he takes nothing rather than the 2.
const TheftCase kTheftCases[] = {
    {"ThreeShowsOnePiece", 3, 10, 3, 1},
    {"TwoShowsNothing", 2, 10, 2, 0},
    {"SevenShowsTwo", 7, 10, 7, 2},
    {"TooLittleStealsNothing", 3, 2, 0, 0},
};

class RobberTheftTest : public RobberTest, public ::testing::WithParamInterface<TheftCase> {};

TEST_P(RobberTheftTest, StealsHisAmountPerBlowWhenTheHeroHasEnough) {
  EnemyRecord record;
  record.amountTakeGold = GetParam().perBlow;
  RobberComponent* robber = engaged(record);
  ASSERT_NE(robber, nullptr);
  ASSERT_EQ(robber->typeState(), TypeState::attack);
  giveCoins(*robber, GetParam().carried);
  // Taken just before the blow, so that only the debris this blow adds is counted.
  const std::size_t debrisBefore = liveDebris();
  const float heroBefore = heroHealth()->health();
  part<RobberAnimationEvent>(*robber)->ApplyDamage();
  EXPECT_EQ(coins(), GetParam().carried - GetParam().stolen);
  EXPECT_EQ(robber->currentAmountTakeGold(), GetParam().stolen);
  EXPECT_EQ(liveDebris() - debrisBefore, GetParam().pieces);
  // He strikes whatever he steals.
  EXPECT_FLOAT_EQ(heroHealth()->health(), heroBefore - 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Amounts, RobberTheftTest, ::testing::ValuesIn(kTheftCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PrincessCase {
  const char* name;
  bool tutorialDone;  // the level record's flag
  bool carriesHerOff;
};

const PrincessCase kPrincessCases[] = {
    {"InTheTutorialHeCarriesHerOff", false, true},
    {"AfterTheTutorialSheIsATargetLikeAnyOther", true, false},
};

class RobberPrincessTest : public RobberTest, public ::testing::WithParamInterface<PrincessCase> {
 protected:
  ::testing::AssertionResult startWithPrincess() {
    // The flag is spliced into the level manager's record as JSON text. The fragment ends in a
    // comma, so more entities have to follow it in the list.
    const std::string tutorialDone = GetParam().tutorialDone ? "true" : "false";
    return start({}, R"(
      {"name": "Level", "components": [{"type": "LevelManager", "fields": {
        "data": {"isTutorial": )" +
                         tutorialDone + R"(}}}]},
      {"name": "Princess", "position": [6, 0, 0], "components": [{"type": "PrincessMainT",
        "fields": {"_scriptOnObjects": ["Princess"]}}]},)");
  }
};

TEST_P(RobberPrincessTest, RunsUpToThePrincessAndPutsHerOnHisShoulderOnlyInTheTutorial) {
  ASSERT_TRUE(startWithPrincess());
  RobberComponent* robber = placeRobber(kPost);
  ASSERT_NE(robber, nullptr);
  // Once carried she is no longer at the world's root: keep her from the start.
  engine::Entity* her = world().findEntity("Princess");
  ASSERT_NE(her, nullptr);
  engine::Transform& princess = her->transform();
  robber->UpdateTarget(her->getComponent<PrincessMainT>());
  seconds(3.0f);
  const bool carries = GetParam().carriesHerOff;
  EXPECT_EQ(part<RobberMove>(*robber)->isTakePrincess(), carries);
  // Movement and attack each hold their own flag, and the two have to agree.
  EXPECT_EQ(part<RobberAttack>(*robber)->isTakePrincess(), carries);
  // Whoever he goes for, the hero far away is never struck.
  EXPECT_FLOAT_EQ(heroHealth()->health(), 100.0f);

  // Raised by hand in both cases: outside the tutorial the same event must leave her where she is.
  RobberAnimationEvent::OnTakePrincess.raise();
  const engine::Transform* shoulder = &world().findEntity("T_TestRobber/Exit")->transform();
  EXPECT_EQ(princess.parent() == shoulder, carries);
  if (carries) {
    // World and local position are both checked: she has to sit exactly on the shoulder, not
    // merely be parented to it with an offset.
    EXPECT_NEAR(glm::distance(princess.position(), shoulder->position()), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(princess.localPosition()), 0.0f, 1e-6f);
  } else {
    EXPECT_GT(glm::distance(princess.position(), shoulder->position()), 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Level, RobberPrincessTest, ::testing::ValuesIn(kPrincessCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
