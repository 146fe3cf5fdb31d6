// A particle system with nothing out costs the frame nothing: the update phase stops calling it
// until it is played, and a play in the middle of the phase counts as it always did.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../support/runtime_fixture.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/world.hpp"
#include "engine/render/particle_system.hpp"

namespace engine {
namespace {

// A particle system that counts the update calls it gets.
class CountedParticles : public ParticleSystem {
 public:
  int steps = 0;

 protected:
  void update() override {
    ++steps;
    ParticleSystem::update();
  }
};

// Plays its target from its own update when asked to.
class EffectTrigger : public Component {
 public:
  ParticleSystem* target = nullptr;
  bool fire = false;

 protected:
  void update() override {
    if (fire) target->play();
    fire = false;
  }
};

class ParticleIdleTest : public test_support::RuntimeFixture {
 protected:
  // One second of emission, particles living half a second; frames are a quarter second.
  CountedParticles& effect(Entity& entity) {
    auto& system = entity.addComponent<CountedParticles>();
    system.setDuration(1.0f);
    system.setLifetime(0.5f);
    system.setLoop(false);
    system.setPlayOnEnable(false);
    return system;
  }

  // Frames over which the system must not be called at all.
  void expectUntouched(CountedParticles& system, const char* why) {
    const int before = system.steps;
    frames(40);
    EXPECT_EQ(system.steps - before, 0) << why;
    EXPECT_FALSE(system.isAlive());
  }
};

// How a system comes to have nothing out.
struct QuietCase {
  const char* name;
  void (*quiet)(ParticleSystem& system, Entity& entity, Runtime& run);
};

void PrintTo(const QuietCase& c, std::ostream* out) {
  *out << c.name;
}

const QuietCase kQuietCases[] = {
    {"NeverPlayed", [](ParticleSystem&, Entity&, Runtime&) {}},
    {"RanOut",  // a second of emission and half a second for the last particles
     [](ParticleSystem& system, Entity&, Runtime& run) {
       system.play();
       for (int i = 0; i < 6; ++i) run.frame(0.25f);
     }},
    {"StoppedAndFaded",
     [](ParticleSystem& system, Entity&, Runtime& run) {
       system.play();
       run.frame(0.25f);
       system.stop();
       run.frame(0.25f);
       run.frame(0.25f);
     }},
    {"HiddenWhilePlaying",
     [](ParticleSystem& system, Entity& entity, Runtime& run) {
       system.play();
       run.frame(0.25f);
       entity.setActive(false);
       run.frame(0.25f);
       entity.setActive(true);
     }},
};

class QuietParticleTest : public ParticleIdleTest,
                          public ::testing::WithParamInterface<QuietCase> {};

TEST_P(QuietParticleTest, IsNotSteppedUntilPlayedAgain) {
  CountedParticles* smoke = nullptr;
  Entity* holder = nullptr;
  defineWorld("Field", [&](World& w) {
    holder = &w.createEntity("Smoke");
    smoke = &effect(*holder);
  });
  load("Field");
  GetParam().quiet(*smoke, *holder, runtime);
  frames(1);  // the call that finds nothing out
  ASSERT_FALSE(smoke->isAlive());

  expectUntouched(*smoke, "stepped with nothing out");

  smoke->play();
  const int before = smoke->steps;
  frames(3);
  EXPECT_EQ(smoke->steps - before, 3);
  EXPECT_TRUE(smoke->isPlaying());
  EXPECT_FLOAT_EQ(smoke->age(), 0.75f);
  frames(3);
  EXPECT_FALSE(smoke->isAlive()) << "played out after 1.5 s";
  expectUntouched(*smoke, "stepped again after the second play ran out");
}

INSTANTIATE_TEST_SUITE_P(Particles, QuietParticleTest, ::testing::ValuesIn(kQuietCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Played from another component's update: the system still ages in that same update phase when
// it comes after the player, and from the next frame when it came before.
class PlayInThePhaseTest : public ParticleIdleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayInThePhaseTest, AgesThisFrameOnlyIfItsPlaceIsAhead) {
  const bool triggerFirst = GetParam();
  CountedParticles* sparks = nullptr;
  EffectTrigger* trigger = nullptr;
  defineWorld("Field", [&](World& w) {
    if (triggerFirst) trigger = &w.createEntity("Trigger").addComponent<EffectTrigger>();
    sparks = &effect(w.createEntity("Sparks"));
    if (!triggerFirst) trigger = &w.createEntity("Trigger").addComponent<EffectTrigger>();
  });
  load("Field");
  trigger->target = sparks;
  frames(2);
  ASSERT_FALSE(sparks->isAlive());

  trigger->fire = true;
  frames(1);
  EXPECT_TRUE(sparks->isPlaying());
  EXPECT_FLOAT_EQ(sparks->age(), triggerFirst ? 0.25f : 0.0f);
  frames(1);
  EXPECT_FLOAT_EQ(sparks->age(), triggerFirst ? 0.5f : 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Particles, PlayInThePhaseTest, ::testing::Values(true, false),
                         [](const auto& info) {
                           return info.param ? "TriggerFirst" : "TriggerLast";
                         });

}  // namespace
}  // namespace engine
