/*
 * Checks how improvement offers and purchases raised on the static events reach the hero's tools
 * and armour, and what is saved as a result. The tests start a hero with a chosen set of pieces,
 * drop the saves made while starting, raise an event, then compare the pieces, the numbers derived
 * from them and the list of saved keys. Some go on to restart the world and read the values from
 * the new hero, which shows that the saves alone carry them. Changes to a piece's recipe have to
 * be made before the hero is started.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

#include "game/core/event_manager.hpp"
#include "hero_world.hpp"

namespace {

using player_test_support::HeroWorldTest;
using player_test_support::Pieces;

// An offer as the level-up cards and the shops make it.
Outfit::Data offer(TypeOutfit outfit, TypeWeapon weapon, TypeImprove kind, float baseAmount,
                   float improveAmount) {
  // Weapon offers name their tool; offers for armour or helmet pass TypeWeapon::Nothing.
  return Outfit::Data(outfit, weapon, kind, 1, baseAmount, improveAmount);
}

class PlayerOutfitTest : public HeroWorldTest {
 protected:
  // Subscribes before any hero exists and unsubscribes in the destructor, because the event is
  // static and would otherwise keep the address of a finished test.
  PlayerOutfitTest() { SaveDataManagar::OnSaved.subscribe(this, &PlayerOutfitTest::onSaved); }
  ~PlayerOutfitTest() override {
    SaveDataManagar::OnSaved.unsubscribe(this, &PlayerOutfitTest::onSaved);
  }

  // The order matters: the health component is there to subscribe to only after startHero(), and
  // one frame lets the start-up finish. Clearing the saves last means that the list holds just
  // what the test itself causes. `healthEvents` is not cleared here.
  void startAndSettle(Pieces pieces = {}) {
    startHero(pieces);
    hero.health->onHealth.subscribe(this, &PlayerOutfitTest::onHealth);
    frames(1);
    saves.clear();
  }

  void onSaved(const std::string& key, const engine::Json&) { saves.push_back(key); }
  void onHealth(float current, float maximum) { healthEvents.emplace_back(current, maximum); }

  std::vector<std::string> saves;
  std::vector<std::pair<float, float>> healthEvents;
};

// Damage goes from 10 to 12 and the level from 1 to 2 on the named entry alone. Comparing the
// whole list of saves, not searching it, also catches a save by any other piece. The keys join the
// outfit's name and the improvement's name with an underscore.
TEST_F(PlayerOutfitTest, EachOfferReachesExactlyTheOnePieceItNames) {
  startAndSettle();

  EventManager::OnImprove.raise(
      offer(TypeOutfit::weapon, TypeWeapon::sword, TypeImprove::damageSword, 10, 2));
  EXPECT_EQ(sword->datas()[0].level, 2u);
  EXPECT_FLOAT_EQ(sword->datas()[0].baseAmount, 12.0f);
  EXPECT_EQ(saves, std::vector<std::string>{"weapon_damageSword"});

  saves.clear();
  EventManager::OnImprove.raise(
      offer(TypeOutfit::bodyArmor, TypeWeapon::Nothing, TypeImprove::health, 0, 20));
  EXPECT_FLOAT_EQ(bodyArmor->datas()[0].baseAmount, 20.0f);
  EXPECT_EQ(saves, std::vector<std::string>{"bodyArmor_health"});
  EXPECT_EQ(sword->datas()[1].level, 1u) << "the sword's other entry";
  for (const auto* other : {axe, pick, helmet}) {
    for (const auto& record : other->datas())
      EXPECT_EQ(record.level, 1u) << ToName(record.typeofImprove);
  }
}

// The bonus is kept apart from the base maximum: 100 + 20 gives 120, and a new base of 50 gives
// 70.
TEST_F(PlayerOutfitTest, AHealthImprovementRaisesTheMaximumAndShowsItOnTheBar) {
  startAndSettle();
  // Drops what starting the hero reported, so that the improvement must account for the single
  // event expected below.
  healthEvents.clear();

  EventManager::OnImprove.raise(
      offer(TypeOutfit::bodyArmor, TypeWeapon::Nothing, TypeImprove::health, 0, 20));

  EXPECT_FLOAT_EQ(hero.health->maxHealth(), 120.0f);
  ASSERT_EQ(healthEvents.size(), 1u);
  EXPECT_FLOAT_EQ(healthEvents[0].second, 120.0f);
  EXPECT_FLOAT_EQ(healthEvents[0].first, 100.0f) << "health itself does not grow";
  hero.health->setMaxHealth(50.0f);
  EXPECT_FLOAT_EQ(hero.health->maxHealth(), 70.0f) << "the bonus stays on a new base maximum";
}

// The recipes are filled in before the start, since the hero's pieces take their entries from
// them. Asking the helmet for health, which it does not offer, gives 0 and not an error.
TEST_F(PlayerOutfitTest, TheDerivedNumbersReadTheFirstMatchingEntryOfTheirPiece) {
  armorRecipe.config.improves[1].baseAmount = 20;  // protection
  helmetRecipe.config.improves[0].baseAmount = 3;  // vampirism
  helmetRecipe.config.improves[1].baseAmount = 4;  // regeneration
  startAndSettle();

  EXPECT_FLOAT_EQ(hero.health->protection(), 20.0f);
  EXPECT_FLOAT_EQ(hero.health->vampirism(), 3.0f);
  EXPECT_FLOAT_EQ(hero.health->regeneration(), 4.0f);
  EXPECT_FLOAT_EQ(hero.health->amount(TypeOutfit::helmet, TypeImprove::health), 0.0f);
}

// The hero carries nothing but the sword. Offers for the missing pick and body armour must leave
// the speed at 1 and the maximum at 100, and the empty list shows that the hero's own record is
// not written either.
TEST_F(PlayerOutfitTest, WithoutPiecesEveryNumberIsZeroAndOffersChangeAndSaveNothing) {
  startAndSettle({.sword = true, .axe = false, .pick = false, .bodyArmor = false, .helmet = false});

  EXPECT_FLOAT_EQ(hero.health->maxHealth(), 100.0f);
  EXPECT_FLOAT_EQ(hero.health->protection(), 0.0f);
  EventManager::OnImprove.raise(
      offer(TypeOutfit::weapon, TypeWeapon::pick, TypeImprove::speedAttackPick, 0, 10));
  EventManager::OnImprove.raise(
      offer(TypeOutfit::bodyArmor, TypeWeapon::Nothing, TypeImprove::health, 0, 20));

  EXPECT_TRUE(saves.empty());
  EXPECT_FLOAT_EQ(hero.attack->speedAttackPickAnim(), 1.0f);
  EXPECT_FLOAT_EQ(hero.main->data().speedAttackPickAnim, 1.0f);
  EXPECT_FLOAT_EQ(hero.health->maxHealth(), 100.0f);
}

// The member pointers let one test body read the same speed twice: from the saved record and from
// the attack that uses it.
struct SpeedCase {
  const char* name;
  TypeWeapon weapon;
  TypeImprove kind;
  float Player::Data::*recordSpeed;
  float (PlayerAttack::*attackSpeed)() const;
};

class PlayerSwingSpeedTest : public PlayerOutfitTest,
                             public ::testing::WithParamInterface<SpeedCase> {};

// The record's speed grows by the offer's percentage, and so does the swing in hand.
TEST_P(PlayerSwingSpeedTest, ASpeedImprovementGrowsTheSwingByItsPercentage) {
  const SpeedCase& c = GetParam();
  startAndSettle();

  EventManager::OnImprove.raise(offer(TypeOutfit::weapon, c.weapon, c.kind, 0, 10));

  EXPECT_FLOAT_EQ(hero.main->data().*c.recordSpeed, 1.1f);
  EXPECT_FLOAT_EQ((hero.attack->*c.attackSpeed)(), 1.1f);
  // Searches the list instead of comparing it whole, because the tool's own entry may be saved
  // alongside the hero's record.
  const bool heroSaved = std::find(saves.begin(), saves.end(), "playerData") != saves.end();
  EXPECT_TRUE(heroSaved);
  // Nothing else saves in between: the gain must come back from the improvement's own save.
  restartWorld();
  // Looks the attack up afresh, as `hero` still refers to the world before the restart.
  EXPECT_FLOAT_EQ((world().findFirst<PlayerAttack>(true)->*c.attackSpeed)(), 1.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, PlayerSwingSpeedTest,
    ::testing::Values(
        SpeedCase{"Axe", TypeWeapon::axe, TypeImprove::speedAttackAxe,
                  &Player::Data::speedAttackAxeAnim, &PlayerAttack::speedAttackAxeAnim},
        SpeedCase{"Pick", TypeWeapon::pick, TypeImprove::speedAttackPick,
                  &Player::Data::speedAttackPickAnim, &PlayerAttack::speedAttackPickAnim},
        SpeedCase{"Sword", TypeWeapon::sword, TypeImprove::speedAttackSword,
                  &Player::Data::speedAttackSwordAnim, &PlayerAttack::speedAttackSwordAnim}),
    [](const auto& info) { return std::string(info.param.name); });

// The hero starts with 1; of the offered 1.7 only the whole 1 is added, which gives 2. The value
// is checked in the attack, in the saved record and in the restarted hero.
TEST_F(PlayerOutfitTest, ALifeOnHitImprovementAddsItsWholePartAndIsKeptAcrossARestart) {
  startAndSettle();

  EventManager::OnImprove.raise(
      offer(TypeOutfit::weapon, TypeWeapon::sword, TypeImprove::lifeOnHit, 0, 1.7f));

  EXPECT_EQ(hero.attack->lifeOnHit(), 2u);
  EXPECT_EQ(saved<Player::Data>("playerData")->lifeOnHit, 2u);
  restartWorld();
  EXPECT_EQ(world().findFirst<PlayerAttack>(true)->lifeOnHit(), 2u);
}

// Switching the hero off and on must not leave a piece listening twice, or one offer would take
// its level from 1 to 3. A tool and the helmet are both tried.
TEST_F(PlayerOutfitTest, ReactivatingTheHeroDoesNotApplyAnImprovementTwice) {
  startAndSettle();
  hero.root->setActive(false);
  hero.root->setActive(true);

  EventManager::OnImprove.raise(
      offer(TypeOutfit::weapon, TypeWeapon::sword, TypeImprove::damageSword, 10, 2));
  EventManager::OnImprove.raise(
      offer(TypeOutfit::helmet, TypeWeapon::Nothing, TypeImprove::vampirism, 0, 1));

  EXPECT_EQ(sword->datas()[0].level, 2u);
  EXPECT_EQ(helmet->datas()[0].level, 2u);
}

// Each of the two purchases moves the sword one variant on, from 0 to 2, while the axe stays at 0.
// The hero's record still lists the weapon outfit once.
TEST_F(PlayerOutfitTest, BuyingAnyToolAdvancesTheSwordAndIsRememberedOnce) {
  startAndSettle();
  ASSERT_EQ(shownVariant(sword), 0) << "tools show their current variant from the start";
  EXPECT_EQ(shownVariant(axe), 0);
  EXPECT_FALSE(shown(sword)) << "a tool's root model shows only in hand";

  EventManager::OnEnableOutfit.raise(TypeOutfit::weapon);
  EventManager::OnEnableOutfit.raise(TypeOutfit::weapon);

  EXPECT_EQ(shownVariant(sword), 2);
  EXPECT_EQ(shownVariant(axe), 0);
  EXPECT_EQ(hero.main->data().typeOutfits, std::vector<TypeOutfit>{TypeOutfit::weapon});
  EXPECT_EQ(saved<Player::Data>("playerData")->typeOutfits,
            std::vector<TypeOutfit>{TypeOutfit::weapon});
  EXPECT_FALSE(shown(bodyArmor)) << "weapon purchases leave the armour alone";
}

// A shownVariant() of -1 means that no variant is showing. Buying the helmet brings up variant 0
// and must leave the body armour hidden, both at once and after the restart.
TEST_F(PlayerOutfitTest, BuyingArmourShowsItAndARestartShowsItAgain) {
  startAndSettle();
  ASSERT_FALSE(shown(helmet));
  ASSERT_EQ(shownVariant(helmet), -1) << "unworn pieces show nothing";

  EventManager::OnEnableOutfit.raise(TypeOutfit::helmet);
  EXPECT_TRUE(shown(helmet));
  EXPECT_EQ(shownVariant(helmet), 0);
  EXPECT_FALSE(shown(bodyArmor));
  EXPECT_EQ(saved<Player::Data>("playerData")->typeOutfits,
            std::vector<TypeOutfit>{TypeOutfit::helmet});

  restartWorld();
  // The pieces are found again by their path because the restart builds new ones.
  auto* restarted = world().findEntity("Hero/Model/Helmet")->getComponent<OutfitMain>();
  EXPECT_TRUE(shown(restarted));
  EXPECT_FALSE(shown(world().findEntity("Hero/Model/BodyArmor")->getComponent<OutfitMain>()));
}

// A purchase without a matching piece is dropped whole: nothing is added to the record and nothing
// is saved, so a restart cannot bring it back.
TEST_F(PlayerOutfitTest, APieceTheHeroDoesNotCarryCannotBeWorn) {
  startAndSettle({.sword = true, .axe = true, .pick = true, .bodyArmor = false, .helmet = true});
  EventManager::OnEnableOutfit.raise(TypeOutfit::bodyArmor);
  EXPECT_TRUE(hero.main->data().typeOutfits.empty());
  EXPECT_TRUE(saves.empty());
}

}  // namespace
