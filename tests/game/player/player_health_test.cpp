// The hero's health as the authored hero carries it: hits through the armour's protection, the
// helmet's vampirism and regeneration, healing camps, poison, death and revival.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hero_health_world.hpp"

namespace {

using hero_health_support::HeroHealthWorldTest;
using hero_health_support::ShownText;

// Counts what the hub says about the hero.
struct HubCounts {
  // Registers this object's address with the static events, so the counter has to stay where it
  // was built. The counts cover everything raised from then on, including whatever starting the
  // hero raises.
  HubCounts() {
    EventManager::OnPlayerTakeDamage.subscribe(this, &HubCounts::onTakeDamage);
    EventManager::OnPlayerDied.subscribe(this, &HubCounts::onDied);
  }
  // The events are static and outlive the test, so leaving without this would have a later raise
  // call into a destroyed counter.
  ~HubCounts() {
    EventManager::OnPlayerTakeDamage.unsubscribe(this, &HubCounts::onTakeDamage);
    EventManager::OnPlayerDied.unsubscribe(this, &HubCounts::onDied);
  }
  // A copy would never have subscribed, so it would count nothing, yet its destructor would still
  // unsubscribe. Deleting both copy operations also rules out moves.
  HubCounts(const HubCounts&) = delete;
  HubCounts& operator=(const HubCounts&) = delete;
  void onTakeDamage() { ++takeDamage; }
  void onDied() { ++died; }
  int takeDamage = 0;
  int died = 0;
};

class PlayerHealthTest : public HeroHealthWorldTest {
 protected:
  // Filters by kind and keeps the order of shownTexts(). The result may be empty, so callers check
  // its size before they index it.
  std::vector<ShownText> textsOf(TypeText kind) {
    std::vector<ShownText> found;
    for (const ShownText& text : shownTexts()) {
      if (text.kind == kind) found.push_back(text);
    }
    return found;
  }
  // Within ±0.5 across and 2 to 3 above where the hero stands.
  void expectAroundTheHead(const ShownText& text) {
    // The offset is taken from where the hero stands at the time of the call, so call this before
    // anything moves him. The 1e-4 only absorbs float rounding.
    const glm::vec3 offset = text.position - position();
    EXPECT_LE(std::abs(offset.x), 0.5f + 1e-4f);
    EXPECT_LE(std::abs(offset.z), 0.5f + 1e-4f);
    EXPECT_GE(offset.y, 2.0f - 1e-4f);
    EXPECT_LE(offset.y, 3.0f + 1e-4f);
  }

  // GoogleTest builds a new fixture for each test, so the counts start at zero every time.
  HubCounts hub;
};

// One hit and all it should leave behind. `protection` is a percentage of `damage`, while
// `critical` is passed separately. `takeDamageEvents` is expected both from the hub and from the
// health component's own event.
struct HitCase {
  const char* name;
  float protection;
  float damage;
  float critical;
  bool disabled;               // the hero is in `disable` (a cut-scene) when hit
  const char* protectionText;  // nullptr: none shown
  TypeText damageKind;
  const char* damageText;  // nullptr: none shown
  float healthAfter;
  int takeDamageEvents;
};

class PlayerHitTest : public PlayerHealthTest, public ::testing::WithParamInterface<HitCase> {};

// Checks one hit from three sides: the health left, the two events and the floating texts. With
// protection 20 and damage 10 the armour takes 2, the hero loses 8 and ends at 92.
TEST_P(PlayerHitTest, ProtectionAbsorbsItsShareAndOnlyARealLossIsAHit) {
  const HitCase& c = GetParam();
  start({.protection = c.protection});
  int ownHits = 0;
  // Listens to the health component's own event, apart from the hub's, to show that both are
  // raised equally often.
  struct Own {
    int* count;
    void on() { ++*count; }
  } own{&ownHits};
  health->onTakeDamage.subscribe(&own, &Own::on);
  // Comes after start(), so that the hero is already running when the state is forced on him and
  // the hit is the first thing to meet it.
  if (c.disabled) hero->ChangeState(TypeState::disable);

  health->TakeDamage(c.damage, c.critical);
  // `own` is a local, so it is taken off before the checks: a failing ASSERT returns from the test
  // at once and would skip a later unsubscribe.
  health->onTakeDamage.unsubscribe(&own, &Own::on);

  EXPECT_FLOAT_EQ(health->health(), c.healthAfter);
  EXPECT_EQ(hub.takeDamage, c.takeDamageEvents);
  EXPECT_EQ(ownHits, c.takeDamageEvents);
  const auto absorbed = textsOf(TypeText::protection);
  if (c.protectionText == nullptr) {
    EXPECT_TRUE(absorbed.empty());
  } else {
    ASSERT_EQ(absorbed.size(), 1u);
    EXPECT_EQ(absorbed[0].text, c.protectionText);
    expectAroundTheHead(absorbed[0]);
  }
  const auto dealt = textsOf(c.damageKind);
  // Counts the damage kind the case does not expect, so a critical hit that also showed a plain
  // damage text would fail here.
  const std::size_t otherKind =
      textsOf(c.damageKind == TypeText::takeDamage ? TypeText::takeCriticalDamage
                                                   : TypeText::takeDamage)
          .size();
  EXPECT_EQ(otherKind, 0u);
  if (c.damageText == nullptr) {
    EXPECT_TRUE(dealt.empty());
  } else {
    ASSERT_EQ(dealt.size(), 1u);
    EXPECT_EQ(dealt[0].text, c.damageText);
    expectAroundTheHead(dealt[0]);
  }
}

// CriticalProtected traced: 20 % of 10 is 2, leaving 8, and the critical 5 makes 13, so 100 falls
// to 87. With 150 % the absorbed part stops at 10, so only the critical 5 gets through. A hit
// absorbed whole still shows "-0" but raises no event, whereas a disabled hero shows no text at
// all.
INSTANTIATE_TEST_SUITE_P(
    Hits, PlayerHitTest,
    ::testing::Values(
        HitCase{"Unprotected", 0, 10, 0, false, nullptr, TypeText::takeDamage, "-10", 90, 1},
        HitCase{"Protection20", 20, 10, 0, false, "-2", TypeText::takeDamage, "-8", 92, 1},
        HitCase{"CriticalUnprotected", 0, 10, 5, false, nullptr, TypeText::takeCriticalDamage,
                "-15", 85, 1},
        // The critical part is not absorbed.
        HitCase{"CriticalProtected", 20, 10, 5, false, "-2", TypeText::takeCriticalDamage, "-13",
                87, 1},
        HitCase{"FullProtection", 100, 10, 0, false, "-10", TypeText::takeDamage, "-0", 100, 0},
        // Beyond 100 % the armour still takes only the whole hit: no healing, no hit.
        HitCase{"ProtectionBeyondTheHit", 150, 10, 0, false, "-10", TypeText::takeDamage, "-0", 100,
                0},
        HitCase{"ProtectionBeyondTheHitWithCritical", 150, 10, 5, false, "-10",
                TypeText::takeCriticalDamage, "-5", 95, 1},
        HitCase{"WhileDisabled", 20, 10, 5, true, nullptr, TypeText::takeDamage, nullptr, 100, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// 60 and 40 use up the 100 health exactly, so death must come at zero and not only below it. The
// killing blow counts as a hit too, which is why the hub stays at 2 after the third call.
TEST_F(PlayerHealthTest, DamageToExactlyZeroKills) {
  start();
  health->TakeDamage(60.0f, 0.0f);
  EXPECT_EQ(hub.died, 0);
  health->TakeDamage(40.0f, 0.0f);
  EXPECT_FLOAT_EQ(health->health(), 0.0f);
  EXPECT_EQ(hero->typeState(), TypeState::die);
  EXPECT_FALSE(health->isLifing());
  EXPECT_EQ(hub.died, 1);
  health->TakeDamage(10.0f, 0.0f);
  EXPECT_EQ(hub.takeDamage, 2) << "a dead hero takes no more hits";
}

// Both healing amounts fit swing × vampirism ÷ 20: 30 × 2 ÷ 20 = 3 and 40 × 10 ÷ 20 = 20.
struct VampirismCase {
  const char* name;
  float vampirism;
  float startHealth;
  float swing;  // the damage a sword swing dealt
  float healthAfter;
  const char* text;  // nullptr: none shown
};

class PlayerVampirismTest : public PlayerHealthTest,
                            public ::testing::WithParamInterface<VampirismCase> {};

TEST_P(PlayerVampirismTest, ASwordSwingHealsItsShareUpToTheMaximum) {
  const VampirismCase& c = GetParam();
  start({.vampirism = c.vampirism});
  health->TakeDamage(100.0f - c.startHealth, 0.0f);
  // Taken after the hit that sets the starting health, because that hit may show texts of its own.
  const auto before = shownTexts().size();

  health->Vampirism(c.swing);

  EXPECT_FLOAT_EQ(health->health(), c.healthAfter);
  const auto healed = textsOf(TypeText::vampirism);
  // Compares the count of all texts, not just the vampirism ones, so a swing that heals nothing
  // may not show any other kind either.
  if (c.text == nullptr) {
    EXPECT_EQ(shownTexts().size(), before);
    return;
  }
  ASSERT_EQ(healed.size(), 1u);
  EXPECT_EQ(healed[0].text, c.text);
  // This text has a fixed place 2 above the hero, unlike the damage texts, which may lie anywhere
  // within a range.
  const glm::vec3 offset = healed[0].position - position();
  EXPECT_LT(glm::length(offset - glm::vec3(0.0f, 2.0f, 0.0f)), 1e-4f) << "straight above";
}

// The text gives the whole share even when the maximum cuts it short: from 95 a gain of 20 stops
// at 100 and still reads "+20".
INSTANTIATE_TEST_SUITE_P(
    Swings, PlayerVampirismTest,
    ::testing::Values(VampirismCase{"NoVampirism", 0, 50, 30, 50, nullptr},
                      VampirismCase{"ShareOfTheSwing", 2, 50, 30, 53, "+3"},
                      VampirismCase{"CappedAtTheMaximum", 10, 95, 40, 100, "+20"},
                      VampirismCase{"FullHealthGainsNothing", 10, 100, 40, 100, "+20"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RegenerationCase {
  const char* name;
  float regeneration;
  bool inCamp;
  float startHealth;
  int frames;
  float healthAfter;
};

class PlayerRegenerationTest : public PlayerHealthTest,
                               public ::testing::WithParamInterface<RegenerationCase> {};

// A tick every fourth 0.03-s frame heals 0.03 × 100 × regeneration × multiplier ÷ 100.
TEST_P(PlayerRegenerationTest, TicksHealAShareOfTheMaximumOnlyWhileHurt) {
  const RegenerationCase& c = GetParam();
  start({.regeneration = c.regeneration});
  // The camp is entered before the health is lowered, so a tick that falls while he is being
  // placed finds nothing to heal.
  if (c.inCamp) {
    placeHero(kCamp);
    ASSERT_FLOAT_EQ(health->increaseRegeneration(), 3.0f) << "1 + the camp's 2";
  }
  health->TakeDamage(100.0f - c.startHealth, 0.0f);
  frames(c.frames);
  // Compared with a tolerance because several small float additions gather rounding errors.
  EXPECT_NEAR(health->health(), c.healthAfter, 1e-4f);
}

// With regeneration 10 a tick heals 0.3, so twelve frames give three ticks and 0.9. The camp's
// multiplier of 3 turns that into 2.7, but it multiplies the helmet's value, so a helmet with 0
// still heals nothing. From 99.5 the 0.9 is cut off at 100.
INSTANTIATE_TEST_SUITE_P(
    Ticks, PlayerRegenerationTest,
    ::testing::Values(RegenerationCase{"NoTickBeforeTheInterval", 10, false, 50, 3, 50},
                      RegenerationCase{"OneTick", 10, false, 50, 4, 50.3f},
                      RegenerationCase{"ThreeTicks", 10, false, 50, 12, 50.9f},
                      RegenerationCase{"TripledInACamp", 10, true, 50, 12, 52.7f},
                      RegenerationCase{"NoHelmetRegenerationEvenInACamp", 0, true, 50, 12, 50},
                      RegenerationCase{"StopsAtTheMaximum", 10, false, 99.5f, 12, 100},
                      RegenerationCase{"FullHealthStaysFull", 10, false, 100, 12, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerHealthTest, ACampAddsWhileTheHeroStandsInItAndShowsItsEffect) {
  start();
  const engine::ParticleSystem* aura = nullptr;
  // Searches only the hero's direct children, so the effect has to hang right below him under this
  // name.
  for (std::size_t i = 0; i < hero->entity().childCount(); ++i) {
    if (hero->entity().child(i)->name() == "FX_Heal") {
      aura = hero->entity().child(i)->getComponent<engine::ParticleSystem>();
    }
  }
  ASSERT_NE(aura, nullptr);
  EXPECT_FALSE(aura->isPlaying());
  placeHero(kCamp);
  EXPECT_FLOAT_EQ(health->increaseRegeneration(), 3.0f);
  EXPECT_FLOAT_EQ(health->healingCamp(), 2.0f);
  EXPECT_TRUE(aura->isPlaying());
  // Leaving must undo exactly what entering added: the multiplier goes from 3 back to 1 and the
  // camp's share from 2 to 0.
  placeHero(kStart);
  EXPECT_FLOAT_EQ(health->increaseRegeneration(), 1.0f);
  EXPECT_FLOAT_EQ(health->healingCamp(), 0.0f);
  EXPECT_FALSE(aura->isPlaying());
}

// `ticks` is the duration divided by the interval, rounded up: 2.5 s at 1 s gives 3, and 1 s at
// 0.5 s gives 2.
struct PoisonCase {
  const char* name;
  float interval;
  float duration;
  int ticks;
};

class PlayerPoisonTest : public PlayerHealthTest,
                         public ::testing::WithParamInterface<PoisonCase> {};

TEST_P(PlayerPoisonTest, APoisonTicksOncePerIntervalAndASecondOneIsIgnored) {
  const PoisonCase& c = GetParam();
  start();
  health->DamageOverTime(5.0f, c.interval, c.duration);
  frames(1);
  // Stronger and much faster than the first, so if it were accepted the health would drop long
  // before the first check at 100.
  health->DamageOverTime(20.0f, 0.1f, 5.0f);  // ignored: one poison at a time
  EXPECT_TRUE(health->isDamageOverTime());

  // Stops just short of the first tick; the 0.15 s that follow step just past it.
  seconds(c.interval - 0.1f);
  EXPECT_FLOAT_EQ(health->health(), 100.0f) << "the first tick comes one interval after the hit";
  seconds(0.15f);
  EXPECT_FLOAT_EQ(health->health(), 95.0f);
  EXPECT_EQ(hub.takeDamage, 1) << "each tick is a hit";

  // Waits well beyond the last tick, so a tick too many would show up in both the health and the
  // count.
  seconds(c.interval * static_cast<float>(c.ticks) + 0.3f);
  EXPECT_FLOAT_EQ(health->health(), 100.0f - 5.0f * static_cast<float>(c.ticks));
  EXPECT_EQ(hub.takeDamage, c.ticks);
  EXPECT_FALSE(health->isDamageOverTime());

  // A duration equal to the interval gives a single tick. In the three-tick case that leaves 100 -
  // 15 - 7 = 78.
  health->DamageOverTime(7.0f, c.interval, c.interval);
  seconds(c.interval + 0.1f);
  EXPECT_FLOAT_EQ(health->health(), 100.0f - 5.0f * static_cast<float>(c.ticks) - 7.0f)
      << "a new poison after the first has ended bites";
}

INSTANTIATE_TEST_SUITE_P(Poisons, PlayerPoisonTest,
                         ::testing::Values(PoisonCase{"ThreeSecondsEverySecond", 1.0f, 3.0f, 3},
                                           PoisonCase{"PartIntervalRoundsUp", 1.0f, 2.5f, 3},
                                           PoisonCase{"HalfSeconds", 0.5f, 1.0f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each tick of 10 loses 2 to the armour, so two ticks take 16. The extra 0.3 s lies past the
// second tick and the poison's end.
TEST_F(PlayerHealthTest, ProtectionReducesEachPoisonTick) {
  start({.protection = 20});
  health->DamageOverTime(10.0f, 1.0f, 2.0f);
  seconds(2.3f);
  EXPECT_FLOAT_EQ(health->health(), 84.0f);
}

struct DeathCase {
  const char* name;
  bool openWorld;
};

class PlayerDeathTest : public PlayerHealthTest, public ::testing::WithParamInterface<DeathCase> {};

// The death clip lasts 1.2 s; the revival comes `cooldownAppearance` (2 s) after its end.
TEST_P(PlayerDeathTest, TheHeroDiesAndRevivesAfterTwoSecondsWithFullHealth) {
  const DeathCase& c = GetParam();
  start({.openWorld = c.openWorld});
  const glm::vec3 fell{9.0f, 0.0f, 7.0f};
  placeHero(fell);
  // Lasts 30 s, far longer than death and revival together, so it would still be biting afterwards
  // if dying did not end it.
  health->DamageOverTime(5.0f, 1.0f, 30.0f);
  frames(2);

  // Counted first because the hero's own spawn can leave a revival effect active.
  const int effectsBefore = activeRevivelEffects();
  health->TakeDamage(200.0f, 0.0f);
  EXPECT_EQ(hero->typeState(), TypeState::die);
  EXPECT_EQ(hub.died, 1);
  EXPECT_EQ(activeRevivelEffects(), effectsBefore + 1) << "a revival effect over the fallen hero";
  health->TakeDamage(10.0f, 0.0f);
  EXPECT_EQ(hero->typeState(), TypeState::die);

  // The clip ends at 1.2 s and the revival is due at 3.2 s. The three waits reach 1.3, 3.1 and 3.4
  // s, so the checks fall after the clip, just before the revival and just after it.
  seconds(1.2f + 0.1f);
  EXPECT_EQ(modelShown(), !c.openWorld) << "the open world hides the fallen hero";
  EXPECT_EQ(hero->typeState(), TypeState::die);
  seconds(1.8f);
  EXPECT_EQ(hero->typeState(), TypeState::die) << "not before the two seconds are over";
  seconds(0.3f);

  // Revived; the stick's first frame has made him stand idle since.
  EXPECT_EQ(hero->typeState(), TypeState::idle);
  EXPECT_TRUE(modelShown());
  EXPECT_FLOAT_EQ(health->health(), 100.0f);
  EXPECT_FALSE(health->isImmortality());
  EXPECT_FALSE(health->isDamageOverTime()) << "the poison ends with the death";
  const glm::vec3 expected = c.openWorld ? kStart : fell;
  EXPECT_LT(glm::length(position() - expected), 0.05f)
      << "open world: back at the start point; tutorial: where he fell";
  EXPECT_EQ(hub.died, 1);

  // Two seconds would hold at least one tick of the one-second poison.
  seconds(2.0f);
  EXPECT_FLOAT_EQ(health->health(), 100.0f) << "no poison tick after the revival";
  health->TakeDamage(10.0f, 0.0f);
  EXPECT_FLOAT_EQ(health->health(), 90.0f) << "hits count again";
}

INSTANTIATE_TEST_SUITE_P(Worlds, PlayerDeathTest,
                         ::testing::Values(DeathCase{"OpenWorld", true},
                                           DeathCase{"Tutorial", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The revival clears the camp's bonus; leaving the camp afterwards must not take it off again.
TEST_F(PlayerHealthTest, DyingInACampLeavesTheMultiplierAtOneAfterTheRevivalAndTheWayOut) {
  start({.regeneration = 10});
  placeHero(kCamp);
  ASSERT_FLOAT_EQ(health->increaseRegeneration(), 3.0f);

  health->TakeDamage(100.0f, 0.0f);
  // 3.6 s in all, past the 1.2 s clip and the two-second wait.
  seconds(1.3f + 2.3f);
  ASSERT_NE(hero->typeState(), TypeState::die);
  frames(2);  // the revival placed him at the start point, out of the camp

  EXPECT_FLOAT_EQ(health->increaseRegeneration(), 1.0f);
  EXPECT_FLOAT_EQ(health->healingCamp(), 0.0f);
  health->TakeDamage(50.0f, 0.0f);
  frames(4);
  EXPECT_NEAR(health->health(), 50.3f, 1e-4f) << "the next tick heals at the plain rate";
}

// The stick is pulled to its full range while the hero is hidden and held through the spawn, so
// the same pull that did nothing before must move him afterwards without a new touch.
TEST_F(PlayerHealthTest, TheHiddenHeroIgnoresTheStickUntilHisSpawn) {
  start({.openWorld = true, .spawned = false});
  ASSERT_FALSE(modelShown()) << "the open world's hero waits hidden";
  EXPECT_EQ(hero->typeState(), TypeState::disable);

  joystick().press(0, glm::vec2(0.0f));
  joystick().drag(glm::vec2(0.0f, joystick().handleRangePixels()));
  frames(20);
  EXPECT_LT(glm::length(position() - kStart), 1e-4f) << "a hidden hero stays where he was put";
  health->TakeDamage(30.0f, 0.0f);
  EXPECT_FLOAT_EQ(health->health(), 100.0f) << "and takes no hits";

  spawn();
  EXPECT_TRUE(modelShown());
  EXPECT_EQ(activeRevivelEffects(), 1);
  frames(10);
  EXPECT_GT(glm::length(position() - kStart), 0.5f) << "once shown, the stick walks him";
  joystick().release();
}

}  // namespace
