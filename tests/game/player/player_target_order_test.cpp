// The hero's attack works from the targets his detector found in the same frame, whatever order
// the two were made in, and keeps its chosen targets by reference: a unit gone since it was chosen
// takes no blow.
#include <gtest/gtest.h>

#include "harvest_world.hpp"

namespace {

using player_test_support::HarvestWorldTest;
using player_test_support::TargetPlan;

const TargetPlan kOrderTree{"wood", TypeObject::resource, TypeWeapon::axe, 2.0f};
const TargetPlan kOrderEnemy{"coin", TypeObject::enemy, TypeWeapon::sword, 2.5f, 0.5f};

class PlayerTargetOrderTest : public HarvestWorldTest {};

// The detector is made after the attack here, so creation order alone would have the attack
// group the last frame's targets.
TEST_F(PlayerTargetOrderTest, ATargetThatLeftTheConeThisFrameIsNotSwungAt) {
  startHarvest({kOrderTree});
  frames(1);
  ASSERT_EQ(hero.attack->targetUnits().size(), 1u);
  targets[0].main->entity().transform().setPosition(hero.root->transform().position() -
                                                    hero.root->transform().forward() * 3.0f);
  frames(1);
  EXPECT_TRUE(hero.attack->targetUnits().empty());
  swing();
  EXPECT_FLOAT_EQ(damageTaken(0), 0.0f);
}

TEST_F(PlayerTargetOrderTest, AnEnemyDestroyedAfterItWasChosenIsSkippedByTheSwing) {
  startHarvest({kOrderEnemy, kOrderEnemy});
  frames(1);
  ASSERT_EQ(hero.attack->targetUnits().size(), 2u);
  // Destroyed at the end of the frame it is asked in.
  targets[0].main->entity().destroy();
  frames(2);
  // Gone between the choice and the hit frame: the swing goes to the other one.
  ASSERT_EQ(hero.attack->targetUnits().size(), 1u);
  swing();
  EXPECT_GT(damageTaken(1), 0.0f);
}

}  // namespace
