// Chests: locked while their guard lives, open once on the hero's first contact after the guard's
// death, announce their reward, and close again whenever the guard comes back to life.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.hpp"
#include "engine/render/sprite.hpp"
#include "treasure_world.hpp"

namespace {

using treasure_test_support::TreasureWorldTest;

class ChestTest : public TreasureWorldTest {
 protected:
  ChestMain* chestAt(const char* path) {
    return world().findEntity(path)->getComponent<ChestMain>();
  }
  // How far the lid has turned from closed, in degrees: 120 is wide open. It only ever turns
  // about its x axis.
  float lidAngle(const char* chest) {
    engine::Entity* lid = world().findEntity((std::string(chest) + "/Visual/Lid").c_str());
    const glm::quat turn = lid->transform().localRotation();
    const float degrees = glm::degrees(glm::angle(turn));
    if (degrees > 0.01f) {
      EXPECT_NEAR(std::abs(glm::axis(turn).x), 1.0f, 1e-3f);
    }
    return degrees;
  }
  std::size_t rewardsOnVisit(const char* chest) {
    visit((std::string(chest) + "/Detect").c_str());
    return chests.take().size();
  }
};

// The reward comes from the chest's record: its resource's name and icon, and the amount; each
// chest puffs into view where it stands.
TEST_F(ChestTest, TheRewardIsTheRecordsResourceAndAmount) {
  const struct {
    const char* chest;
    const char* resource;
    int amount;
  } cases[] = {{"Open", "coin", 20}, {"Cove", "gold", 10}, {"Castle", "crystal", 30}};
  ASSERT_TRUE(start());
  const std::vector<Particle*> puffs = shown(TypeParticle::disappearance);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chest);
    ChestMain* chest = chestAt(c.chest);
    visit((std::string(c.chest) + "/Detect").c_str());
    const std::vector<Chest::Data> rewards = chests.take();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].resourseName, c.resource);
    EXPECT_EQ(rewards[0].resourceAmount, c.amount);
    ASSERT_NE(rewards[0].icon, nullptr);
    EXPECT_EQ(rewards[0].icon, chest->chestConfigSO()->resourceConfig->data().icon);
    EXPECT_EQ(chest->data().resourseName, c.resource) << "kept for the window";
    std::size_t puffed = 0;
    for (Particle* p : puffs) {
      puffed += glm::distance(p->transform().position(), chest->transform().position()) < 1e-4f;
    }
    EXPECT_EQ(puffed, 1u);
  }
}

// What a contact does, step by step through the guard's life. An unguarded chest opens once and
// stays open for the rest of the world's run; a guarded one only after each death of its guard.
TEST_F(ChestTest, AContactOpensTheChestOnlyWhenNobodyLivesToGuardIt) {
  const struct {
    const char* step;
    const char* chest;
    TypeState guardBecomes;  // Nothing: the guard is left as he is
    std::size_t rewards;
    bool lidOpen;
  } steps[] = {
      {"guard alive", "Guarded", TypeState::idle, 0, false},
      {"guard attacking", "Guarded", TypeState::attack, 0, false},
      {"guard dead", "Guarded", TypeState::die, 1, true},
      {"again, still dead", "Guarded", TypeState::Nothing, 0, true},
      {"guard back", "Guarded", TypeState::revival, 0, false},
      {"guard up again", "Guarded", TypeState::idle, 0, false},
      {"guard dead again", "Guarded", TypeState::die, 1, true},
      {"unguarded", "Open", TypeState::Nothing, 1, true},
      {"unguarded again", "Open", TypeState::Nothing, 0, true},
      {"unguarded, guard back elsewhere", "Open", TypeState::revival, 0, true},
  };
  ASSERT_TRUE(start());
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    if (s.guardBecomes != TypeState::Nothing) guard->ChangeState(s.guardBecomes);
    seconds(1.5f);  // a lid that moves is done moving
    EXPECT_EQ(rewardsOnVisit(s.chest), s.rewards);
    seconds(1.5f);
    EXPECT_NEAR(lidAngle(s.chest), s.lidOpen ? 120.0f : 0.0f, 0.01f);
  }
}

// Opening turns the lid on game time; closing on the unscaled clock, so a revival behind a
// stopped game still closes it; then the chest punches its scale and a revival effect shows
// one unit above the detector.
TEST_F(ChestTest, TheLidOpensOnGameTimeAndClosesOnTheUnscaledClock) {
  ASSERT_TRUE(start());
  guard->ChangeState(TypeState::die);
  visit("Guarded/Detect");
  runtime().time().setTimeScale(0.0f);
  const float opening = lidAngle("Guarded");
  seconds(2.0f);
  EXPECT_EQ(lidAngle("Guarded"), opening) << "game time stands still";
  runtime().time().setTimeScale(1.0f);
  seconds(1.0f);
  EXPECT_NEAR(lidAngle("Guarded"), 120.0f, 0.01f);

  runtime().time().setTimeScale(0.0f);
  EXPECT_TRUE(shown(TypeParticle::revivel).empty());
  guard->ChangeState(TypeState::revival);
  seconds(0.5f);
  EXPECT_LT(lidAngle("Guarded"), 110.0f);
  EXPECT_GT(lidAngle("Guarded"), 10.0f);
  seconds(0.6f);
  EXPECT_NEAR(lidAngle("Guarded"), 0.0f, 0.01f);
  EXPECT_NE(chestAt("Guarded")->transform().localScale(), glm::vec3(1.0f)) << "the punch";
  const std::vector<Particle*> revivals = shown(TypeParticle::revivel);
  ASSERT_EQ(revivals.size(), 1u);
  const glm::vec3 detector = world().findEntity("Guarded/Detect")->transform().position();
  EXPECT_LT(glm::distance(revivals[0]->transform().position(), detector + glm::vec3(0, 1, 0)),
            1e-4f);
  seconds(0.6f);
  EXPECT_LT(glm::distance(chestAt("Guarded")->transform().localScale(), glm::vec3(1.0f)), 1e-4f);
}

}  // namespace
