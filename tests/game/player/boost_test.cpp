/*
 * Checks both ends of a boost: what it does to the hero while it lasts, and how a pickup in the
 * world hands it out. The hero tests raise OnBoost themselves and compare speeds, outfit values
 * and effects before, during and after the cooldown. The pickup tests listen to the same event
 * while a visitor is moved into the pickup's trigger volume.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/component_type_maker.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "game/core/event_manager.hpp"
#include "game/player/boost_detect.hpp"
#include "game/player/boost_main.hpp"
#include "game/player/player_detect.hpp"
#include "hero_world.hpp"

namespace {

using player_test_support::HeroWorldTest;

// Makes the inherited fields public, so a test can wire the component by hand instead of loading
// it from content.
class TestBoost : public BoostMain {
 public:
  using BoostMain::_boostConfigSO;
  using BoostMain::_scriptOnObjects;
};
class TestBoostDetect : public BoostDetect {
 public:
  using BoostDetect::_boostComponent;
};

class HeroBoostTest : public HeroWorldTest {
 protected:
  // The extra frame matters for the effects, which are hidden only during the first one.
  void startAndSettle() {
    startHero();
    frames(1);
  }
  // True only when every effect is active. An empty list also gives true, so a check for false
  // proves that there are effects at all.
  bool effectsShown() const {
    for (const auto* effect : hero.boostEffects) {
      if (!effect->entity().activeSelf()) return false;
    }
    return true;
  }
};

TEST_F(HeroBoostTest, SpeedAndSwingsGrowForTheCooldownAndASecondBoostAddsNothing) {
  startAndSettle();
  ASSERT_FLOAT_EQ(hero.move->speedForward(), 6.0f);

  EventManager::OnBoost.raise(Boost::Data(2.0f, 2.0f));
  // Had this one counted, the speed would be above 8.4 and the boost would outlast the two seconds
  // below.
  EventManager::OnBoost.raise(Boost::Data(5.0f, 20.0f));

  // A multiplier of 2 adds 6 * 2 / 5 = 2.4, so the speed is 8.4 and not 12, while the swing speeds
  // below do double from 1 to 2.
  EXPECT_FLOAT_EQ(hero.move->speedForward(), 6.0f + 6.0f * 2.0f / 5.0f);
  EXPECT_FLOAT_EQ(hero.attack->speedAttackSwordAnim(), 2.0f);
  EXPECT_FLOAT_EQ(hero.attack->speedAttackAxeAnim(), 2.0f);
  EXPECT_FLOAT_EQ(hero.attack->speedAttackPickAnim(), 2.0f);
  seconds(2.0f);
  EXPECT_FLOAT_EQ(hero.move->speedForward(), 6.0f);
  EXPECT_FLOAT_EQ(hero.attack->speedAttackSwordAnim(), 1.0f);
  EXPECT_FALSE(hero.move->isBoost());
  EXPECT_FALSE(hero.attack->isBoost());
}

TEST_F(HeroBoostTest, ASpeedImprovementDuringABoostStaysAfterIt) {
  startAndSettle();
  EventManager::OnBoost.raise(Boost::Data(2.0f, 1.0f));
  EventManager::OnImprove.raise(
      Outfit::Data(TypeOutfit::weapon, TypeWeapon::axe, TypeImprove::speedAttackAxe, 1, 0, 10));
  seconds(1.0f);
  // The end of the boost must not put back a speed remembered from its beginning: that would give
  // 1.0 and lose the improvement made in between.
  EXPECT_FLOAT_EQ(hero.attack->speedAttackAxeAnim(), 1.1f);
}

TEST_F(HeroBoostTest, TheEffectsShowFromTheEndOfTheFrameForTheCooldown) {
  startAndSettle();
  ASSERT_FALSE(effectsShown()) << "the first frame hides them";

  EventManager::OnBoost.raise(Boost::Data(2.0f, 1.0f));
  // Raising the event shows nothing yet; the effects appear once a frame has run.
  EXPECT_FALSE(effectsShown());
  frames(1);
  EXPECT_TRUE(effectsShown());
  seconds(1.0f);
  EXPECT_FALSE(effectsShown());
}

TEST_F(HeroBoostTest, TheHeroOutfitValuesAreBoostedToo) {
  startAndSettle();
  EventManager::OnBoost.raise(Boost::Data(2.0f, 1.0f));
  EXPECT_FLOAT_EQ(sword->datas()[0].baseAmount, 20.0f);
  EXPECT_FLOAT_EQ(axe->datas()[0].baseAmount, 10.0f);
  // The sword's value falls from 20 back to 10, so the boost is undone in the outfit data too.
  seconds(1.0f);
  EXPECT_FLOAT_EQ(sword->datas()[0].baseAmount, 10.0f);
}

// A pickup volume and a second volume that walks into it, carrying the hero's detector or not.
class BoostPickupTest : public player_test_support::PlayerWorldTest {
 protected:
  BoostPickupTest() {
    config.multiplication = 1.5f;
    config.cooldown = 4.0f;
    EventManager::OnBoost.subscribe(this, &BoostPickupTest::onBoost);
  }
  // The event slot outlives the fixture, so it must not keep a pointer to it.
  ~BoostPickupTest() override {
    EventManager::OnBoost.unsubscribe(this, &BoostPickupTest::onBoost);
  }

  // Builds the pickup as a root with a model and a trigger child whose detector refers back to the
  // boost. The visitor starts 10 units away, so the volumes meet only when a test moves it, and
  // PlayerDetect is the one thing that sets the hero apart from any other visitor.
  void start(bool visitorIsHero) {
    startWorld([this, visitorIsHero](engine::World& world) {
      engine::Entity& root = world.createEntity("Boost");
      boost = &root.addComponent<TestBoost>();
      boost->_boostConfigSO = &config;
      world.createEntity("Model", &root);
      engine::Entity& detect = world.createEntity("Detect", &root);
      detect.addComponent<TestBoostDetect>()._boostComponent = boost;
      detect.addComponent<engine::SphereCollider>().setTrigger(true);
      boost->_scriptOnObjects = {&root, &detect};

      visitor = &world.createEntity("Visitor");
      visitor->transform().setPosition({10.0f, 0.0f, 0.0f});
      if (visitorIsHero) visitor->addComponent<PlayerDetect>();
      visitor->addComponent<engine::SphereCollider>().setTrigger(true);
    });
  }

  void onBoost(const Boost::Data& data) { boosts.push_back(data); }

  BoostConfigSO config;
  TestBoost* boost = nullptr;
  engine::Entity* visitor = nullptr;
  std::vector<Boost::Data> boosts;
};

TEST_F(BoostPickupTest, TheHeroWalkingInCollectsItOnceAndItIsGone) {
  start(true);
  EXPECT_FLOAT_EQ(boost->data().multiplication, 1.5f);
  EXPECT_FLOAT_EQ(boost->data().cooldown, 4.0f);
  frames(2);
  ASSERT_TRUE(boosts.empty());

  visitor->transform().setPosition({0.0f, 0.0f, 0.0f});
  frames(2);

  // Two frames have passed inside the volume, yet one boost was raised.
  ASSERT_EQ(boosts.size(), 1u);
  EXPECT_FLOAT_EQ(boosts[0].multiplication, 1.5f);
  EXPECT_FLOAT_EQ(boosts[0].cooldown, 4.0f);
  // The whole pickup is gone, so the boost pointer must not be used from here on.
  EXPECT_EQ(world().findEntity("Boost"), nullptr);
}

TEST_F(BoostPickupTest, AnythingElseWalkingInLeavesItLying) {
  start(false);
  visitor->transform().setPosition({0.0f, 0.0f, 0.0f});
  frames(2);
  EXPECT_TRUE(boosts.empty());
  EXPECT_NE(world().findEntity("Boost"), nullptr);
}

}  // namespace
