/*
 * Drives a single outfit piece through a simulated world and compares its records in three places:
 * in memory through datas(), in the saved data, and in the OnUpdateOutfit announcements the
 * fixture collects. A test calls start() first, because that fills piece and root_, and looks
 * piece up again after restartWorld(). Time is advanced with frames() and seconds(), on which the
 * announcement delay and the boost cooldown depend. The boost tests rest on one split: a boost
 * changes the amounts in memory, while the saved records keep the amounts without it.
 */
#include "game/player/outfit_main.hpp"
#include "engine/content/component_type_maker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/boost_data.hpp"
#include "game/core/event_manager.hpp"
#include "game/level/level_manager.hpp"
#include "player_world.hpp"

namespace {

using player_test_support::OutfitRecipe;

// Makes the configuration and the variant list reachable, so the fixture can wire a piece in code
// instead of loading it from content.
class TestOutfit : public OutfitMain {
 public:
  using OutfitMain::_outfitConfigSO;
  using OutfitMain::_visuals;
};

// A sword piece with damage 10 (+2) and critical 5 (+1) and three model variants under its root
// model.
class OutfitMainTest : public player_test_support::PlayerWorldTest {
 protected:
  // Subscribing here, before a test calls start(), means that announcements made while the world
  // starts are recorded too.
  OutfitMainTest() { EventManager::OnUpdateOutfit.subscribe(this, &OutfitMainTest::onUpdate); }
  // The event is static and outlives the fixture, so leaving the handler subscribed would have
  // later tests call into a destroyed object.
  ~OutfitMainTest() override {
    EventManager::OnUpdateOutfit.unsubscribe(this, &OutfitMainTest::onUpdate);
  }

  void start() {
    // RootModel has to be the first child of the sword, since the tests reach it as child(0). The
    // configuration and variants are set after addComponent, so the piece must not need them
    // before this builder returns.
    startWorld([this](engine::World& world) {
      engine::Entity& root = world.createEntity("Sword");
      root_ = &root;
      engine::Entity& model = world.createEntity("RootModel", &root);
      piece = &root.addComponent<TestOutfit>();
      piece->_outfitConfigSO = &sword.config;
      for (const char* name : {"Tier1", "Tier2", "Tier3"}) {
        piece->_visuals.emplace_back(&world.createEntity(name, &model));
      }
    });
  }

  // Keeps the order of _visuals, so a position in the result is the same number that indexVisual
  // stores.
  std::vector<bool> shown() const {
    std::vector<bool> result;
    for (const auto& visual : piece->_visuals) result.push_back(visual->activeSelf());
    return result;
  }

  void onUpdate(const Outfit::Data& data) { updates.push_back(data); }

  // The order of the entries fixes the order of the records: datas()[0] is the damage and
  // datas()[1] the critical throughout these tests.
  OutfitRecipe sword{TypeOutfit::weapon,
                     TypeWeapon::sword,
                     {{TypeImprove::damageSword, 10, 2}, {TypeImprove::criticalDamage, 5, 1}}};
  TestOutfit* piece = nullptr;
  engine::Entity* root_ = nullptr;
  std::vector<Outfit::Data> updates;
};

TEST_F(OutfitMainTest, ANewPieceSavesOneLevelOneRecordPerEntryAndHidesItsModels) {
  start();

  // A key is the outfit's kind, an underscore and the improvement's kind, so a piece must not
  // carry the same improvement twice.
  ASSERT_EQ(piece->saveDataKeys(),
            (std::vector<std::string>{"weapon_damageSword", "weapon_criticalDamage"}));
  const auto damage = saved<Outfit::Data>("weapon_damageSword");
  const auto critical = saved<Outfit::Data>("weapon_criticalDamage");
  // Both records must exist before the checks below dereference them.
  ASSERT_TRUE(damage && critical);
  EXPECT_EQ(damage->level, 1u);
  EXPECT_FLOAT_EQ(damage->baseAmount, 10.0f);
  EXPECT_FLOAT_EQ(damage->improveAmount, 2.0f);
  EXPECT_EQ(damage->typeofWeapon, TypeWeapon::sword);
  EXPECT_EQ(critical->typeofImprove, TypeImprove::criticalDamage);
  EXPECT_FLOAT_EQ(critical->baseAmount, 5.0f);
  EXPECT_FALSE(root_->child(0)->activeSelf()) << "the root model starts hidden";
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(OutfitMainTest, RecordsAreAnnouncedOnceEachInOrderAfterATenthOfASecond) {
  start();
  ASSERT_TRUE(updates.empty()) << "the first frame only starts the wait";

  // One frame has to cover the whole wait, and both records then arrive within it. The four frames
  // further down show that the announcement does not repeat.
  frames(1);
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[0].typeofImprove, TypeImprove::damageSword);
  EXPECT_EQ(updates[1].typeofImprove, TypeImprove::criticalDamage);
  frames(4);
  EXPECT_EQ(updates.size(), 2u);
}

TEST_F(OutfitMainTest, AnImprovementRaisesOnlyItsRecordAndSavesIt) {
  start();
  frames(1);
  // Drops the two announcements made at the start, so the size checked below counts the
  // improvement alone.
  updates.clear();

  piece->Improve(TypeImprove::damageSword);

  ASSERT_EQ(updates.size(), 1u);
  // One improvement takes level 1 to 2 and adds the entry's step once: 10 + 2 = 12.
  EXPECT_EQ(updates[0].level, 2u);
  EXPECT_FLOAT_EQ(updates[0].baseAmount, 12.0f);
  EXPECT_EQ(saved<Outfit::Data>("weapon_damageSword")->level, 2u);
  EXPECT_FLOAT_EQ(saved<Outfit::Data>("weapon_damageSword")->baseAmount, 12.0f);
  EXPECT_EQ(saved<Outfit::Data>("weapon_criticalDamage")->level, 1u);

  updates.clear();
  piece->Improve(TypeImprove::health);
  EXPECT_TRUE(updates.empty()) << "a kind the piece does not carry changes nothing";
}

TEST_F(OutfitMainTest, SavedRecordsWinOverTheConfigurationUnlessDataIsCleared) {
  Outfit::Data stored(TypeOutfit::weapon, TypeWeapon::sword, TypeImprove::damageSword, 4, 30, 2);
  // Saved before start(), because the piece chooses between saved and configured values while it
  // starts.
  SaveDataManagar::Save("weapon_damageSword", stored);
  start();
  EXPECT_EQ(piece->datas()[0].level, 4u);
  EXPECT_FLOAT_EQ(piece->datas()[0].baseAmount, 30.0f);

  // Has to be set before the restart to affect loading. The stored level 4 with 30 then gives way
  // to level 1 with 10, in memory and in the save.
  LevelManager::isClearData = true;
  restartWorld();
  piece = world().findFirst<TestOutfit>(true);
  EXPECT_EQ(piece->datas()[0].level, 1u);
  EXPECT_FLOAT_EQ(piece->datas()[0].baseAmount, 10.0f);
  EXPECT_EQ(saved<Outfit::Data>("weapon_damageSword")->level, 1u);
}

TEST_F(OutfitMainTest, VariantsAdvanceOneAtATimeAndTheLastStays) {
  start();

  piece->NextActiveSelfOutfit();
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false})) << "none shown: the current one";
  EXPECT_EQ(piece->datas()[0].indexVisual, 0);

  piece->NextActiveSelfOutfit();
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  piece->NextActiveSelfOutfit();
  // The call before this one already reached index 2, so this one has no further variant and must
  // leave both the model and the index alone.
  piece->NextActiveSelfOutfit();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(piece->datas()[0].indexVisual, 2) << "never past the last variant";
  EXPECT_EQ(saved<Outfit::Data>("weapon_damageSword")->indexVisual, 2);

  // The tier shows again after a restart, with nothing else saved in between.
  restartWorld();
  piece = world().findFirst<TestOutfit>(true);
  // Shows the variant for the loaded index without advancing it, so the third model proves that
  // index 2 came back from the save.
  piece->ActiveSelfOutift();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(OutfitMainTest, ASavedVariantIndexIsKeptToTheVariantsThatExist) {
  struct Case {
    int saved;
    std::vector<bool> shown;
  };
  start();
  // With three variants the valid indices are 0 to 2, so 7 is pulled down to 2 and -3 up to 0.
  for (const Case& c : {Case{7, {false, false, true}}, Case{-3, {true, false, false}}}) {
    Outfit::Data stored(TypeOutfit::weapon, TypeWeapon::sword, TypeImprove::damageSword, 1, 10, 2);
    stored.indexVisual = c.saved;
    SaveDataManagar::Save("weapon_damageSword", stored);
    // The record was stored while a piece was already running, so only a restart makes a piece
    // read the new index.
    restartWorld();
    piece = world().findFirst<TestOutfit>(true);
    piece->ActiveSelfOutift();
    EXPECT_EQ(shown(), c.shown) << "saved index " << c.saved;
  }
}

// boosted is the expected damage after one improvement, 12 times the multiplication: 24 for 2 and
// 18 for 1.5.
struct BoostCase {
  float multiplication;
  float boosted;
};

class OutfitBoostTest : public OutfitMainTest, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(OutfitBoostTest, EveryRecordIsMultipliedForTheCooldownThenRestored) {
  start();
  piece->Improve(TypeImprove::damageSword);  // 12

  EventManager::OnBoost.raise(Boost::Data(GetParam().multiplication, 5.0f));
  EXPECT_FLOAT_EQ(piece->datas()[0].baseAmount, GetParam().boosted);
  EXPECT_FLOAT_EQ(piece->datas()[1].baseAmount, 5.0f * GetParam().multiplication);

  // 4.5 seconds lie inside the 5 second cooldown and 5.5 lie beyond it. The half second on either
  // side keeps the result independent of where a frame happens to end.
  seconds(4.5f);
  EXPECT_TRUE(piece->isBoost());
  seconds(1.0f);
  EXPECT_FALSE(piece->isBoost());
  // Back to the improved 12, not the configured 10: ending a boost must not undo improvements.
  EXPECT_FLOAT_EQ(piece->datas()[0].baseAmount, 12.0f);
  EXPECT_FLOAT_EQ(piece->datas()[1].baseAmount, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, OutfitBoostTest,
                         ::testing::Values(BoostCase{2.0f, 24.0f}, BoostCase{1.5f, 18.0f}));

TEST_F(OutfitMainTest, ASecondBoostChangesNothingAndImprovementsMadeMeanwhileStay) {
  start();
  EventManager::OnBoost.raise(Boost::Data(2.0f, 2.0f));
  // Refused while the first boost runs, so the damage stays at 10 * 2 = 20 and the longer cooldown
  // of 10 does not replace the first one of 2.
  EventManager::OnBoost.raise(Boost::Data(3.0f, 10.0f));
  EXPECT_FLOAT_EQ(piece->datas()[0].baseAmount, 20.0f);

  piece->Improve(TypeImprove::damageSword);
  // The improvement adds its plain step to the boosted amount, 20 + 2 = 22. The end of the boost
  // must therefore take off the 10 it added, leaving 12; dividing by 2 would give 11.
  EXPECT_FLOAT_EQ(piece->datas()[0].baseAmount, 22.0f);
  seconds(2.0f);
  EXPECT_FLOAT_EQ(piece->datas()[0].baseAmount, 12.0f);
}

TEST_F(OutfitMainTest, ADisabledPieceIsNotBoosted) {
  start();
  piece->setEnabled(false);
  EventManager::OnBoost.raise(Boost::Data(2.0f, 2.0f));
  EXPECT_FLOAT_EQ(piece->datas()[0].baseAmount, 10.0f);
  EXPECT_FALSE(piece->isBoost());
}

// Hiding the hero's model deactivates his tools, which ends their timers.
TEST_F(OutfitMainTest, ABoostCutShortByDeactivationIsUndone) {
  start();
  EventManager::OnBoost.raise(Boost::Data(2.0f, 5.0f));
  // No frame passes before the checks, so the amount and the flag must be restored by the
  // deactivation itself.
  root_->setActive(false);
  EXPECT_FLOAT_EQ(piece->datas()[0].baseAmount, 10.0f);
  EXPECT_FALSE(piece->isBoost());

  root_->setActive(true);
  EventManager::OnBoost.raise(Boost::Data(2.0f, 5.0f));
  EXPECT_FLOAT_EQ(piece->datas()[0].baseAmount, 20.0f) << "the next boost is taken again";
}

TEST_F(OutfitMainTest, ADestroyedPieceStopsListeningForBoosts) {
  start();
  // Compared with a count taken beforehand, so other subscribers to the event do not matter.
  const std::size_t listeners = EventManager::OnBoost.size();
  root_->destroy();
  frames(1);
  EXPECT_EQ(EventManager::OnBoost.size(), listeners - 1);
}

}  // namespace

// The file keeps the lasting value, whichever save happens during a boost.
TEST_F(OutfitMainTest, ASaveDuringABoostWritesTheValueWithoutTheBoost) {
  start();
  EventManager::OnBoost.raise(Boost::Data(2.0f, 2.0f));
  ASSERT_FLOAT_EQ(piece->datas()[0].baseAmount, 20.0f);

  // In memory this gives 20 + 2 = 22, while the save must leave out the 10 that the boost
  // contributes and write 12.
  piece->Improve(TypeImprove::damageSword);
  EXPECT_FLOAT_EQ(piece->datas()[0].baseAmount, 22.0f) << "in memory the boost stays on";
  EXPECT_FLOAT_EQ(saved<Outfit::Data>("weapon_damageSword")->baseAmount, 12.0f);
  EXPECT_EQ(saved<Outfit::Data>("weapon_damageSword")->level, 2u);

  piece->NextActiveSelfOutfit();
  // The first call only shows variant 0, which is also the starting index. The second moves to 1,
  // a value that can be told apart in the save.
  piece->NextActiveSelfOutfit();  // the variant's own save
  EXPECT_FLOAT_EQ(saved<Outfit::Data>("weapon_damageSword")->baseAmount, 12.0f);
  EXPECT_EQ(saved<Outfit::Data>("weapon_damageSword")->indexVisual, 1);

  // Outlasts the 2 second boost, so memory and save agree on 12 before the restart.
  seconds(2.5f);
  EXPECT_FLOAT_EQ(piece->datas()[0].baseAmount, 12.0f);
  restartWorld();
  piece = world().findFirst<TestOutfit>(true);
  EXPECT_FLOAT_EQ(piece->datas()[0].baseAmount, 12.0f) << "a reload reads the lasting value";
  EXPECT_FLOAT_EQ(piece->datas()[1].baseAmount, 5.0f);
}
