/*
 * Tests two ways an effect ends its play. A pooled effect plays for its duration and then returns
 * itself, to be replayed from age zero on the next take, while scenery in the world stops and
 * restarts with its distance from the origin, where the test camera stands.
 */
#include <gtest/gtest.h>

#include "engine/content/component_type_maker.hpp"
#include "pool_world.hpp"

namespace {

using pool_test_support::PoolWorldTest;

class ParticleTest : public PoolWorldTest {
 protected:
  PoolParticle& effects() { return *pools_->poolParticle(); }
  static const engine::ParticleSystem& systemOf(const Particle& p) {
    return *p.entity().getComponent<engine::ParticleSystem>();
  }
};

// The two-second test effect is the revivel kind.
TEST_F(ParticleTest, EffectPlaysForItsDurationThenGoesBackAndReplaysWhenTakenAgain) {
  Particle* first = effects().GetParticle(TypeParticle::revivel);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(systemOf(*first).isPlaying());
  engine::Ref<Particle> firstRef = first;
  seconds(2.1f);
  EXPECT_FALSE(firstRef) << "the first effect of a kind given back is destroyed";

  Particle* second = effects().GetParticle(TypeParticle::revivel);
  ASSERT_NE(second, nullptr);
  // 1.9 s lies just inside the two-second duration, and the 0.2 s added below lead just past it.
  seconds(1.9f);
  EXPECT_TRUE(second->entity().activeSelf());
  EXPECT_TRUE(systemOf(*second).isPlaying());
  seconds(0.2f);
  EXPECT_FALSE(second->entity().activeSelf());
  EXPECT_EQ(second->entity().parent()->name(), "ParticleParent");

  Particle* third = effects().GetParticle(TypeParticle::revivel);
  EXPECT_EQ(third, second);
  EXPECT_TRUE(systemOf(*third).isPlaying());
  EXPECT_LT(systemOf(*third).age(), 0.1f) << "replayed from the start";
}

class FxVisualTest : public PoolWorldTest {
 protected:
  // Builds the effect in code; the system is added before FxVisual.
  engine::ParticleSystem& sceneryAt(float distance) {
    engine::Entity& fx = world().createEntity("Spray");
    fx.transform().setPosition(glm::vec3(0.0f, 0.0f, distance));
    auto& system = fx.addComponent<engine::ParticleSystem>();
    fx.addComponent<FxVisual>();
    return system;
  }
};

TEST_F(FxVisualTest, FarEffectStopsWithinASecondAndRestartsWhenCloser) {
  engine::ParticleSystem& system = sceneryAt(81.0f);
  EXPECT_TRUE(system.isPlaying());
  // Slightly over a second, so that one distance check is sure to have happened.
  seconds(1.05f);
  EXPECT_FALSE(system.isPlaying());

  system.transform().setPosition(glm::vec3(0.0f, 0.0f, 79.0f));
  seconds(1.05f);
  EXPECT_TRUE(system.isPlaying());
}

TEST_F(FxVisualTest, NearEffectKeepsPlaying) {
  // Exactly 80 still counts as near, while 81 in the test above is too far.
  engine::ParticleSystem& system = sceneryAt(80.0f);
  seconds(3.0f);
  EXPECT_TRUE(system.isPlaying());
}

}  // namespace
