// Particle systems: play, stop, duration, play on activation, and game time.
#include "engine/render/particle_system.hpp"
#include "engine/content/component_type_maker.hpp"

#include <gtest/gtest.h>

#include "../support/runtime_fixture.hpp"
#include "engine/core/world.hpp"
#include "engine/render/render_state.hpp"

namespace engine {
namespace {

class ParticleSystemTest : public test_support::RuntimeFixture {
 protected:
  // One second of emission, particles living half a second; frames are a quarter second.
  ParticleSystem& effect(Entity& entity, bool loop = false, bool playOnEnable = false) {
    auto& system = entity.addComponent<ParticleSystem>();
    system.setDuration(1.0f);
    system.setLifetime(0.5f);
    system.setLoop(loop);
    system.setPlayOnEnable(playOnEnable);
    return system;
  }

  // Loading runs the build function before this returns, so the pointers a test fills from inside
  // it by reference are ready on the next line.
  World& loadWith(std::function<void(World&)> build) {
    defineWorld("Field", std::move(build));
    return load("Field");
  }
};

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsAfterItsDurationAndFadesOverItsLifetime) {
  ParticleSystem* blast = nullptr;
  loadWith([&](World& w) { blast = &effect(w.createEntity("Blast")); });

  blast->play();
  frames(3);
  EXPECT_TRUE(blast->isPlaying());
  EXPECT_FLOAT_EQ(blast->age(), 0.75f);

  // The fourth frame brings the age to 1.0 s and ends emission. Particles born just before that
  // live until about 1.5 s, which is why two more frames are needed before nothing is alive.
  frames(1);
  EXPECT_FALSE(blast->isPlaying()) << "stops by itself after its duration";
  EXPECT_TRUE(blast->isAlive()) << "the last particles are still out";
  EXPECT_FLOAT_EQ(blast->emissionEnd(), 1.0f);

  frames(2);
  EXPECT_FALSE(blast->isAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndPlayStartsAgainFromTheBeginning) {
  ParticleSystem* rain = nullptr;
  loadWith([&](World& w) { rain = &effect(w.createEntity("Rain"), /*loop=*/true); });

  // Stopping after two frames records 0.5 s as the end of emission, the age at the call, not the
  // authored duration of 1 s.
  rain->play();
  frames(2);
  rain->stop();
  EXPECT_FALSE(rain->isPlaying());
  EXPECT_FLOAT_EQ(rain->emissionEnd(), 0.5f);

  // Only 0.25 s passes after the stop, half a particle's lifetime, so the next play finds the
  // system still fading and must reset its age to zero.
  frames(1);
  rain->play();
  EXPECT_TRUE(rain->isPlaying());
  EXPECT_FLOAT_EQ(rain->age(), 0.0f);
  frames(2);
  rain->play();
  EXPECT_FLOAT_EQ(rain->age(), 0.0f) << "playing again while playing restarts too";

  frames(12);
  EXPECT_TRUE(rain->isPlaying()) << "a looping system runs past its duration";
}

TEST_F(ParticleSystemTest, PlayOnActivationPlaysEachTimeTheEntityIsActivated) {
  ParticleSystem* boost = nullptr;
  ParticleSystem* quiet = nullptr;
  Entity* holder = nullptr;
  loadWith([&](World& w) {
    holder = &w.createEntity("Boost");
    holder->setActive(false);
    boost = &effect(*holder, /*loop=*/false, /*playOnEnable=*/true);
    // A child of the holder, it goes live together with boost; a start by activation doesn't carry
    // down to it the way a call to play does.
    quiet = &effect(w.createEntity("Quiet", holder));
  });
  EXPECT_FALSE(boost->isPlaying());

  holder->setActive(true);
  EXPECT_TRUE(boost->isPlaying());
  EXPECT_FALSE(quiet->isPlaying()) << "only systems authored to play on activation";
  frames(2);

  // Hidden at 0.5 s, halfway through emission; hiding clears the particles at once instead of
  // letting them fade as stop does.
  holder->setActive(false);
  EXPECT_FALSE(boost->isPlaying());
  EXPECT_FALSE(boost->isAlive()) << "nothing lingers on a hidden entity";
  holder->setActive(true);
  EXPECT_TRUE(boost->isPlaying());
  EXPECT_FLOAT_EQ(boost->age(), 0.0f);
}

// Each case switches off one of the three things a system needs to be live, so none can hide
// behind another.
struct Dormant {
  const char* name;
  bool entityActive;
  bool parentActive;
  bool enabled;
};

class DormantParticleTest : public ParticleSystemTest,
                            public ::testing::WithParamInterface<Dormant> {};

TEST_P(DormantParticleTest, PlayingASystemThatIsNotLiveDoesNothing) {
  const Dormant& c = GetParam();
  ParticleSystem* smoke = nullptr;
  Entity* parent = nullptr;
  loadWith([&](World& w) {
    parent = &w.createEntity("Camp");
    Entity& entity = w.createEntity("Smoke", parent);
    smoke = &effect(entity, /*loop=*/true);
    entity.setActive(c.entityActive);
    parent->setActive(c.parentActive);
    smoke->setEnabled(c.enabled);
  });

  smoke->play();
  // The system loops, so had the play counted, one frame would show it playing at an age of 0.25
  // s.
  frames(1);

  EXPECT_FALSE(smoke->isPlaying());
  EXPECT_FALSE(smoke->isAlive());
  EXPECT_FLOAT_EQ(smoke->age(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Particles, DormantParticleTest,
                         ::testing::Values(Dormant{"InactiveEntity", false, true, true},
                                           Dormant{"InactiveParent", true, false, true},
                                           Dormant{"DisabledComponent", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesTheSystem) {
  ParticleSystem* blast = nullptr;
  loadWith([&](World& w) { blast = &effect(w.createEntity("Blast")); });
  blast->play();
  frames(2);

  runtime.time().setTimeScale(0.0f);
  // Twenty frames at normal speed would be 5 s, well past the end. Frozen, the age stays at 0.5 s,
  // and the two frames after time resumes carry it to 1.0 s, where emission stops.
  frames(20);
  EXPECT_TRUE(blast->isPlaying()) << "a window stopped time halfway through";
  EXPECT_FLOAT_EQ(blast->age(), 0.5f);

  runtime.time().setTimeScale(1.0f);
  frames(2);
  EXPECT_FALSE(blast->isPlaying());
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheLiveSystemsBelowUnlessAskedNotTo) {
  ParticleSystem* slash = nullptr;
  ParticleSystem* sparks = nullptr;
  ParticleSystem* hidden = nullptr;
  loadWith([&](World& w) {
    Entity& root = w.createEntity("Slash");
    slash = &effect(root, true);
    Entity& middle = w.createEntity("Trail", &root);  // no system of its own
    sparks = &effect(w.createEntity("Sparks", &middle), true);
    Entity& off = w.createEntity("Off", &root);
    hidden = &effect(off, true);
    off.setActive(false);
  });

  slash->play();
  EXPECT_TRUE(sparks->isPlaying()) << "grandchildren through an entity without a system";
  EXPECT_FALSE(hidden->isPlaying());

  slash->stop();
  EXPECT_FALSE(sparks->isPlaying());

  // The sparks were stopped just above, so finding them still stopped shows that this call stayed
  // on the root.
  slash->play(/*withChildren=*/false);
  EXPECT_TRUE(slash->isPlaying());
  EXPECT_FALSE(sparks->isPlaying());
}

TEST_F(ParticleSystemTest, TheRenderStateListsExactlyTheLiveSystems) {
  Entity* first = nullptr;
  Entity* second = nullptr;
  loadWith([&](World& w) {
    first = &w.createEntity("First");
    second = &w.createEntity("Second");
    effect(*first);
    effect(*second);
  });
  // The list is held by reference and read again after each change, without a frame between, so
  // activation has to update it in place at once.
  const auto& live = world().system<RenderState>().particleSystems();
  ASSERT_EQ(live.size(), 2u);

  first->setActive(false);
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(&live[0]->entity(), second);

  // First is now the system enabled last, yet it goes back ahead of Second.
  first->setActive(true);
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(&live[0]->entity(), first) << "entity creation order, not enable order";
}

}  // namespace
}  // namespace engine
