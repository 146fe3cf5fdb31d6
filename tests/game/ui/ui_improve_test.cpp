/*
 * Exercises the level-up choice: how records are dealt to the cards, what a pick sends out and
 * what it does to the hero's outfit. The fixture listens to the improve and control events and
 * stores what they carry, while the tests open the choice by RandomBoost or by giving the hero
 * experience. Since the draw is random, the tests either repeat it or trace a card's offer back to
 * its recipe and compare with that. Opening stops time, so each round has to end with a pick or
 * with an explicit resume before the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/core/event_manager.hpp"
#include "hud_world.hpp"

namespace {

using hud_test_support::HudWorldTest;
using player_test_support::OutfitRecipe;

class UIImproveTest : public HudWorldTest {
 protected:
  void SetUp() override {
    // The events are static and outlive the fixture, so TearDown has to remove both subscriptions;
    // otherwise the next raise would call into a destroyed object.
    EventManager::OnImprove.subscribe(this, &UIImproveTest::onImprove);
    EventManager::OnActiveControlInPlayer.subscribe(this, &UIImproveTest::onControl);
  }
  void TearDown() override {
    EventManager::OnImprove.unsubscribe(this, &UIImproveTest::onImprove);
    EventManager::OnActiveControlInPlayer.unsubscribe(this, &UIImproveTest::onControl);
    HudWorldTest::TearDown();
  }
  void onImprove(const Outfit::Data& data) { improved.push_back(data); }
  void onControl(bool isActive) { control.push_back(isActive); }

  void openChoice() {
    // Opens the choice directly, without a level-up, so the hero does not take control away first.
    hud.choice->RandomBoost();
    openingDone();
  }

  // The recipe a card's offer was drawn from.
  const OutfitRecipe* recipeOf(const Outfit::Data& offer) const {
    for (const OutfitRecipe* recipe :
         {&swordRecipe, &axeRecipe, &pickRecipe, &armorRecipe, &helmetRecipe, &singleRecipe}) {
      // A recipe is recognised by outfit and weapon type together, and the first match wins. Null
      // means the offer came from none of the listed recipes.
      if (recipe->config.typeofOutfit == offer.typeofOutfit &&
          recipe->config.typeofWeapon == offer.typeofWeapon) {
        return recipe;
      }
    }
    return nullptr;
  }

  // With a single entry the draw within this record has only one outcome, so its card can be
  // checked exactly.
  OutfitRecipe singleRecipe{
      TypeOutfit::bodyArmor, TypeWeapon::Nothing, {{TypeImprove::protection, 4, 3}}};
  // No entries at all: there is nothing to offer from it, so it must never take up a card.
  OutfitRecipe emptyRecipe{TypeOutfit::helmet, TypeWeapon::Nothing, {}};
  std::vector<Outfit::Data> improved;
  std::vector<bool> control;
};

TEST_F(UIImproveTest, ThreeRecordsGoOneToEachCardInARandomOrder) {
  offers = {&swordRecipe.config, &axeRecipe.config, &singleRecipe.config};
  startHud();
  std::set<std::vector<TypeWeapon>> orders;
  // Three records can lie in 3! = 6 orders. If all are equally likely, twelve draws come out the
  // same with a chance of (1/6)^11, about 3 in a billion, so the last check practically never
  // fails by luck.
  for (int draw = 0; draw < 12; ++draw) {
    openChoice();
    ASSERT_EQ(shownCards(), 3u);
    std::set<const OutfitRecipe*> drawn;
    std::vector<TypeWeapon> order;
    for (const auto* card : hud.cards) {
      const Outfit::Data& offer = card->outfitData();
      const OutfitRecipe* recipe = recipeOf(offer);
      ASSERT_NE(recipe, nullptr);
      drawn.insert(recipe);
      // The weapon type stands for the record here, which works as long as the three records
      // differ in it.
      order.push_back(offer.typeofWeapon);
      if (recipe == &singleRecipe) {
        EXPECT_EQ(offer.typeofImprove, TypeImprove::protection) << "its only entry";
        EXPECT_EQ(card->_nameTxt->text(), singleRecipe.config.improves[0].data->nameTxt);
      }
    }
    EXPECT_EQ(drawn.size(), 3u) << "no record twice";
    orders.insert(order);
    // The pick closes the choice and resumes time, so the next draw starts afresh.
    ASSERT_TRUE(cardButton(0).click());
  }
  EXPECT_GT(orders.size(), 1u) << "the cards are not always in the same order";
}

TEST_F(UIImproveTest, CardsWithoutARecordStayHiddenAndEmptyRecordsAreSkipped) {
  struct Case {
    const char* name;
    std::vector<const OutfitConfigSO*> offers;
    std::size_t shown;
  };
  const Case cases[] = {
      {"TwoRecordsForThreeCards", {&swordRecipe.config, &axeRecipe.config}, 2},
      {"AnEmptyRecordAmongFour",
       {&emptyRecipe.config, &swordRecipe.config, &axeRecipe.config, &pickRecipe.config},
       3},
      {"OnlyEmptyRecords", {&emptyRecipe.config}, 0},
  };
  startHud();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set on the component, because offers was already read when the world was built.
    hud.choice->_outfitConfgis = c.offers;
    for (int draw = 0; draw < 6; ++draw) {
      openChoice();
      EXPECT_EQ(shownCards(), c.shown);
      // Cards are filled from the front, so the shown ones are those with an index below c.shown;
      // the rest hold no offer of this draw.
      for (std::size_t i = 0; i < c.shown; ++i) {
        EXPECT_NE(hud.cards[i]->outfitData().typeofOutfit, TypeOutfit::helmet) << "the empty one";
      }
      // Closed by hand, as the case without usable records shows no card to press. That skips the
      // pick, which would have resumed time.
      hud.choice->entity().setActive(false);
      timeManager->Resume();
    }
  }
}

// Each card in turn: the pick is the card's offer with the drawn entry's amounts.
TEST_F(UIImproveTest, APickSendsItsOfferClosesTheChoiceResumesTimeAndGivesControlBack) {
  startHud();
  for (std::size_t index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    improved.clear();
    control.clear();
    hud.choice->RandomBoost();
    // The click comes right after the draw, before any frame has run, and has to be refused.
    EXPECT_FALSE(cardButton(index).click()) << "no pick before the card is shown";
    openingDone();
    EXPECT_EQ(timeScale(), 0.0f);

    ASSERT_TRUE(cardButton(index).click());
    ASSERT_EQ(improved.size(), 1u);
    const Outfit::Data& pick = improved[0];
    const OutfitRecipe* recipe = recipeOf(pick);
    ASSERT_NE(recipe, nullptr);
    const OutfitConfigSO::ImproveData* entry = nullptr;
    for (const auto& candidate : recipe->config.improves) {
      // Finds the recipe's entry by the kind of improvement; if the pick carried a kind its recipe
      // does not have, entry would stay null.
      if (candidate.data->typeofImprove == pick.typeofImprove) entry = &candidate;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(pick.level, 1u);
    // The two amounts come from different places: the base from the recipe's entry, the step from
    // the data that entry points to.
    EXPECT_FLOAT_EQ(pick.baseAmount, entry->baseAmount);
    EXPECT_FLOAT_EQ(pick.improveAmount, entry->data->improveAmount);
    EXPECT_EQ(hud.cards[index]->_increaseTxt->text(), "+" + entry->data->increaseTxt);
    EXPECT_FALSE(hud.choice->entity().activeSelf());
    EXPECT_EQ(timeScale(), 1.0f);
    // Only the giving back is recorded, since the choice was opened directly; a real level-up puts
    // a false before it, as the next test shows.
    EXPECT_EQ(control, std::vector<bool>{true});
  }
}

// Through the hero: a level-up takes control away, the pick reaches the outfit and gives it back.
TEST_F(UIImproveTest, ALevelUpPickImprovesTheHerosOutfit) {
  // With one record on offer, card 0 must hold it and the other two stay hidden.
  offers = {&axeRecipe.config};
  startHud();
  const float damageBefore = axe->datas()[0].baseAmount;
  const float speedBefore = hero.main->data().speedAttackAxeAnim;
  // Has to be enough for a level-up, or no card would show.
  EventManager::OnGiveExpirience.raise(100);
  openingDone();
  ASSERT_EQ(shownCards(), 1u);
  ASSERT_TRUE(cardButton(0).click());

  EXPECT_EQ(control, (std::vector<bool>{false, true}));
  // Which of the axe's improvements is drawn is random, so both outcomes are covered: damage adds
  // 1 to the base amount and leaves the speed alone, the other multiplies the speed by 1.1 and
  // leaves the damage alone.
  const bool damage = improved.at(0).typeofImprove == TypeImprove::damageAxe;
  EXPECT_EQ(axe->datas()[0].baseAmount, damage ? damageBefore + 1.0f : damageBefore);
  EXPECT_EQ(hero.main->data().speedAttackAxeAnim, damage ? speedBefore : speedBefore * 1.1f);
}

}  // namespace
