/*
 * Raises experience gains on the event manager and compares four results: the hero's data in
 * memory, the saved record, the values his events send, and the analytics entries. The fixture
 * subscribes to his events and collects what arrives in vectors, which the tests then read in
 * order of arrival. A hero must exist before listening starts, and configuration or stored data
 * must be in place before he starts. The target is the level times the configured step, so with a
 * step of 100 level 1 needs 100 and level 2 needs 200.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "game/core/event_manager.hpp"
#include "game/level/level_manager.hpp"
#include "hero_world.hpp"

namespace {

using player_test_support::HeroWorldTest;

// Writes down what the HUD would hear from the hero.
class PlayerProgressionTest : public HeroWorldTest {
 protected:
  void startListening() {
    startHero();
    listen();
  }
  // Dereferences hero.main three times, so the hero has to be built first. A test that wants the
  // values of the first frame calls this inside the world builder instead of after the start.
  void listen() {
    hero.main->onTakeLevel.subscribe(this, &PlayerProgressionTest::onTakeLevel);
    hero.main->onLevel.subscribe(this, &PlayerProgressionTest::onLevel);
    hero.main->onTakeExpirience.subscribe(this, &PlayerProgressionTest::onExperience);
  }

  void onTakeLevel(std::uint32_t level) { takeLevels.push_back(level); }
  void onLevel(std::uint32_t level) { levels.push_back(level); }
  void onExperience(float current, float target) { experience.emplace_back(current, target); }

  // Gathers the levels reported under "player" and checks on the way that each entry is unflushed
  // and carries one "level_up" value. std::get throws if the value was stored as another type than
  // a 32-bit unsigned number.
  std::vector<std::uint32_t> playerEvents() const {
    std::vector<std::uint32_t> result;
    for (const auto& entry : analytics.events("player")) {
      EXPECT_FALSE(entry.flush);
      EXPECT_EQ(entry.params.size(), 1u);
      EXPECT_EQ(entry.params[0].first, "level_up");
      result.push_back(std::get<std::uint32_t>(entry.params[0].second));
    }
    return result;
  }

  // A level-up over several levels adds one entry here, while levels also gets the level shown
  // after loading.
  std::vector<std::uint32_t> takeLevels;
  std::vector<std::uint32_t> levels;
  std::vector<std::pair<float, float>> experience;
};

TEST_F(PlayerProgressionTest, ANewHeroRecordComesFromTheConfigurationAndIsSaved) {
  config.data.level = 2;
  config.data.lifeOnHit = 3;
  config.data.currentExpirience = 77;  // never taken from the configuration
  startHero();

  const auto record = saved<Player::Data>("playerData");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->level, 2u);
  EXPECT_EQ(record->lifeOnHit, 3u);
  EXPECT_EQ(record->currentExpirience, 0u);
  // Level 2 times the default step of 100.
  EXPECT_EQ(record->targetExpirience, 200u);
  EXPECT_TRUE(record->typeOutfits.empty());
  // The start point is taken from where the hero stands.
  EXPECT_FLOAT_EQ(hero.main->data().posX, 3.0f);
  EXPECT_FLOAT_EQ(hero.main->data().posZ, -2.0f);
}

TEST_F(PlayerProgressionTest, ASavedRecordIsLoadedWithItsTargetRecomputed) {
  Player::Data stored;
  stored.level = 4;
  stored.increaseExpirience = 50;
  stored.currentExpirience = 30;
  // A stale target on purpose: loading has to replace it with 4 * 50 = 200.
  stored.targetExpirience = 9999;
  stored.typeOutfits = {TypeOutfit::helmet};
  SaveDataManagar::Save("playerData", stored);

  startHero();
  EXPECT_EQ(hero.main->data().level, 4u);
  EXPECT_EQ(hero.main->data().currentExpirience, 30u);
  EXPECT_EQ(hero.main->data().targetExpirience, 200u);
  EXPECT_EQ(hero.main->data().typeOutfits, std::vector<TypeOutfit>{TypeOutfit::helmet});

  LevelManager::isClearData = true;
  // The restart replaces the world, so the hero is looked up again below; hero.main belongs to the
  // former world.
  restartWorld();
  EXPECT_EQ(world().findFirst<PlayerMain>(true)->data().level, 1u) << "cleared data starts anew";
}

TEST_F(PlayerProgressionTest, TheFirstFrameShowsTheLoadedLevelAndExperience) {
  startWorld([this](engine::World& world) {
    build(world, {});
    // Subscribed before the first frame runs, so the values sent by the start hooks are caught.
    listen();
  });
  EXPECT_EQ(levels, std::vector<std::uint32_t>{1});
  EXPECT_EQ(experience, (std::vector<std::pair<float, float>>{{0.0f, 100.0f}}));
  EXPECT_TRUE(takeLevels.empty()) << "loading is no level-up";
}

TEST_F(PlayerProgressionTest, EachLevelNeedsOneStepMoreThanTheLast) {
  startListening();

  // Exactly the target of level 1: reaching it is enough, and nothing is left over.
  EventManager::OnGiveExpirience.raise(100);
  EXPECT_EQ(hero.main->data().level, 2u);
  EXPECT_EQ(hero.main->data().currentExpirience, 0u);
  EXPECT_EQ(hero.main->data().targetExpirience, 200u);

  // One short of the 200 needed at level 2; the single point raised next completes it.
  EventManager::OnGiveExpirience.raise(199);
  EXPECT_EQ(hero.main->data().level, 2u);
  EventManager::OnGiveExpirience.raise(1);
  EXPECT_EQ(hero.main->data().level, 3u);
  EXPECT_EQ(takeLevels, (std::vector<std::uint32_t>{2, 3}));
  EXPECT_EQ(playerEvents(), (std::vector<std::uint32_t>{2, 3}));
}

TEST_F(PlayerProgressionTest, SeveralLevelsAtOnceGiveOneLevelUpAndCarryTheSurplus) {
  startListening();
  // Drops anything collected before the gain, so the comparison below sees the gain alone.
  experience.clear();

  // 100 of the 350 lead to level 2 and 200 more to level 3, which leaves 50 towards a target of
  // 300.
  EventManager::OnGiveExpirience.raise(350);

  EXPECT_EQ(hero.main->data().level, 3u);
  EXPECT_EQ(takeLevels, std::vector<std::uint32_t>{3});
  EXPECT_EQ(levels.back(), 3u);
  EXPECT_EQ(playerEvents(), std::vector<std::uint32_t>{3});
  EXPECT_EQ(experience, (std::vector<std::pair<float, float>>{{50.0f, 300.0f}}));
  EXPECT_TRUE(hero.levelUpEffect->isPlaying());
  const auto record = saved<Player::Data>("playerData");
  EXPECT_EQ(record->level, 3u);
  EXPECT_EQ(record->currentExpirience, 50u);
  EXPECT_FLOAT_EQ(record->posX, 3.0f) << "the start point reaches the file with the next save";
}

TEST_F(PlayerProgressionTest, ExperienceBelowTheTargetIsSavedWithoutALevelUp) {
  startListening();
  experience.clear();

  EventManager::OnGiveExpirience.raise(40);

  EXPECT_TRUE(takeLevels.empty());
  EXPECT_TRUE(playerEvents().empty());
  EXPECT_FALSE(hero.levelUpEffect->isPlaying());
  EXPECT_EQ(experience, (std::vector<std::pair<float, float>>{{40.0f, 100.0f}}));
  EXPECT_EQ(saved<Player::Data>("playerData")->currentExpirience, 40u);
}

// A target of 0 is no level to reach: each gain is gathered, saved and shown, and nothing else.
TEST_F(PlayerProgressionTest, AStepOfZeroGathersExperienceWithoutEverGainingALevel) {
  // Set before the start, since the target is worked out from it: 1 * 0 = 0.
  config.data.increaseExpirience = 0;
  startListening();
  experience.clear();
  levels.clear();

  EventManager::OnGiveExpirience.raise(5);
  EventManager::OnGiveExpirience.raise(7);

  EXPECT_EQ(hero.main->data().level, 1u);
  EXPECT_TRUE(takeLevels.empty());
  EXPECT_TRUE(levels.empty());
  EXPECT_TRUE(playerEvents().empty());
  EXPECT_FALSE(hero.levelUpEffect->isPlaying());
  EXPECT_EQ(experience, (std::vector<std::pair<float, float>>{{5.0f, 0.0f}, {12.0f, 0.0f}}));
  const auto record = saved<Player::Data>("playerData");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->currentExpirience, 12u);
  EXPECT_EQ(record->level, 1u);
}

TEST_F(PlayerProgressionTest, AnInactiveHeroGainsNothing) {
  startListening();
  hero.root->setActive(false);
  // If it were heard, 500 would pass 100 and 200 and end at level 3 with 200 left.
  EventManager::OnGiveExpirience.raise(500);
  hero.root->setActive(true);
  EXPECT_EQ(hero.main->data().level, 1u);
  EventManager::OnGiveExpirience.raise(100);
  EXPECT_EQ(hero.main->data().level, 2u) << "once, not twice, after reactivation";
  // A doubled subscription would show here rather than in the level: the second 100 would stay
  // below the new target of 200 and leave 100.
  EXPECT_EQ(hero.main->data().currentExpirience, 0u);
}

}  // namespace
