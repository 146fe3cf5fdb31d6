// The shipped open world, played headless: the hero, hit in the harbour's healing camp until he
// dies, comes back 2 s after his death clip at the harbour's spawn point with full health, the
// camp's bonus gone; the HUD's overlay flashes on each hit.
#include <gtest/gtest.h>

#include <memory>

#include "../engine/storage/temp_folder.hpp"
#include "../engine/support/log_capture.hpp"
#include "app/game_app.hpp"
#include "engine/core/world.hpp"
#include "engine/services/analytics.hpp"
#include "engine/ui/image.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/outfit_data.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/level/level_manager.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_main.hpp"
#include "game/run_state.hpp"

namespace island {
namespace {

using engine::test_support::LogCapture;
using engine::test_support::TempFolder;

constexpr float kFrame = 1.0f / 60.0f;
const glm::vec3 kSpawnPoint{-20.0f, 0.0f, -4.0f};  // Harbor/SpawnPoint, where the hero is placed

// Counts hero deaths through the shared death event. The subscription is made with this object's
// address and ended in the destructor, so copying is deleted: a copy would never be subscribed,
// yet would unsubscribe on its way out.
struct DeathCount {
  DeathCount() { EventManager::OnPlayerDied.subscribe(this, &DeathCount::on); }
  ~DeathCount() { EventManager::OnPlayerDied.unsubscribe(this, &DeathCount::on); }
  DeathCount(const DeathCount&) = delete;
  DeathCount& operator=(const DeathCount&) = delete;
  void on() { ++count; }
  int count = 0;
};

class OpenWorldHeroDeathTest : public ::testing::Test {
 protected:
  // Progress and helmet are saved and flushed before start(), so they are in place when play
  // begins. The wait ends at the first frame that shows the hero and gives up after 300 frames, 5
  // s of game time.
  void SetUp() override {
    ResetRunState();
    AppSettings settings;
    settings.contentDir = ISLAND_CONTENT_DIR;
    settings.dataDir = root_.path() / "data";
    settings.startWorld = "Island";
    settings.analytics = &analytics_;
    app_ = std::make_unique<GameApp>(settings);
    ASSERT_TRUE(app_->loadContent());
    // Past the tutorial, with a helmet that regenerates 10 % of the maximum a second.
    LevelManager::Data progress;
    progress.isTutorial = true;
    SaveDataManagar::Save(LevelManager::_keySaveData, progress);
    SaveDataManagar::Save("helmet_regeneration",
                          Outfit::Data(TypeOutfit::helmet, TypeWeapon::Nothing,
                                       TypeImprove::regeneration, 1, 10.0f, 2.0f));
    SaveDataManagar::Flush();
    app_->start();
    for (int i = 0; i < 300 && !heroShown(); ++i) app_->frame(kFrame);
    ASSERT_TRUE(heroShown()) << "the harbour's opening brings the hero in";
    health_ = hero()->GetComponentFromItem<PlayerHealth>();
    ASSERT_NE(health_, nullptr);
  }
  void TearDown() override {
    app_.reset();
    ResetRunState();
  }

  engine::World& world() const { return *app_->world(); }
  PlayerMain* hero() const {
    return app_->world() != nullptr ? app_->world()->findFirst<PlayerMain>(true) : nullptr;
  }
  // Judged by the hero's first child and not by his own entity; false as well while there is no
  // world or no hero yet.
  bool heroShown() const {
    const PlayerMain* main = hero();
    return main != nullptr && main->entity().child(0)->activeSelf();
  }
  glm::vec3 position() const { return hero()->transform().position(); }
  // Adding 0.5 rounds to the nearest whole frame: 0.1 s gives 6 frames even if the division lands
  // just under 6.
  void seconds(float time) { app_->runFrames(static_cast<int>(time / kFrame + 0.5f), kFrame); }
  float overlayAlpha() const {
    return app_->world()
        ->findEntity("Canvas/HUD/DamageOverlay")
        ->getComponent<engine::Image>()
        ->color()
        .a;
  }

  // Fetched once in SetUp and used before and after the death, so the test relies on the same
  // component living through the comeback. It must not be used once TearDown has reset app_.
  PlayerHealth* health_ = nullptr;
  DeathCount deaths_;

 private:
  TempFolder root_;
  LogCapture log_;
  // The app gets this object's address, so it is declared before app_ and outlives it.
  engine::MemoryAnalytics analytics_;
  std::unique_ptr<GameApp> app_;
};

TEST_F(OpenWorldHeroDeathTest,
       DyingInTheHarbourCampBringsTheHeroBackAtTheSpawnPointWithoutTheBonus) {
  EXPECT_LT(glm::length(position() - kSpawnPoint), 0.05f);
  const engine::Entity* camp = world().findEntity("HealingCamps/Harbor");
  ASSERT_NE(camp, nullptr);

  hero()->transform().setPosition(camp->transform().position() + glm::vec3(-1.0f, 0.0f, 1.0f));
  seconds(0.1f);
  ASSERT_FLOAT_EQ(health_->increaseRegeneration(), 3.0f) << "inside the harbour camp's zone";

  health_->TakeDamage(40.0f, 0.0f);
  seconds(0.1f);
  EXPECT_GT(overlayAlpha(), 0.0f) << "the HUD flashes red on the hit";
  health_->TakeDamage(40.0f, 0.0f);
  // Three hits of 40 exceed the 100 health: about 60 left, then about 20, then none. The second
  // and third land in the same frame, and the death must still be counted once.
  health_->TakeDamage(40.0f, 0.0f);
  EXPECT_EQ(deaths_.count, 1);
  EXPECT_EQ(hero()->typeState(), TypeState::die);

  // With 2 s hidden, being hidden at 3.0 s and back by 3.4 s fits a death clip that ends between
  // 1.0 and 1.4 s after the last hit.
  seconds(3.0f);
  EXPECT_FALSE(heroShown()) << "hidden after the death clip, for 2 s";
  seconds(0.4f);
  ASSERT_TRUE(heroShown());
  EXPECT_LT(glm::length(position() - kSpawnPoint), 0.05f);
  EXPECT_FLOAT_EQ(health_->health(), health_->maxHealth());
  seconds(0.2f);
  EXPECT_FLOAT_EQ(health_->increaseRegeneration(), 1.0f) << "cleared, and not taken off again";
  EXPECT_FLOAT_EQ(health_->healingCamp(), 0.0f);

  // 10 % of 100 per second at the plain rate: 40 lost take about 28 s to heal, not 9.
  health_->TakeDamage(40.0f, 0.0f);
  // 40 health in 28 s is about 1.4 a second, so 5 s lead from 60 to about 67. At the camp's triple
  // rate it would be about 81, outside the window.
  seconds(5.0f);
  EXPECT_GT(health_->health(), 62.0f);
  EXPECT_LT(health_->health(), 72.0f);
  seconds(30.0f);
  EXPECT_FLOAT_EQ(health_->health(), 100.0f);
  EXPECT_EQ(overlayAlpha(), 0.0f) << "the overlay has faded back";
  EXPECT_EQ(deaths_.count, 1);
}

}  // namespace
}  // namespace island
