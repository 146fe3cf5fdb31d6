// Particles worked out from a system's age: how many are out, where they fly and how they fade.
#include "frontend/render/particle_field.hpp"

#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

namespace frontend {
namespace {

std::vector<Particle> collect(const ParticleEmission& e, glm::quat rotation = {1, 0, 0, 0}) {
  std::vector<Particle> out;
  // Position and the 7u argument are the same in each call, so results differ only through the
  // emission and the rotation. The returned count must match the number of callbacks.
  const int count = forEachParticle(e, {1.0f, 2.0f, 3.0f}, rotation, 7u,
                                    [&](const Particle& p) { out.push_back(p); });
  EXPECT_EQ(count, static_cast<int>(out.size()));
  return out;
}

TEST(ParticleField, AsManyAreOutAsRateTimesLifetimeOnceSteady) {
  ParticleEmission e;
  e.rate = 20.0f;
  e.lifetime = 2.0f;
  e.age = 10.0f;
  e.emissionEnd = 10.0f;
  // 20 per second living 2 s each makes 40. The margin of one allows for a particle just at the
  // edge of its life.
  EXPECT_NEAR(static_cast<float>(collect(e).size()), 40.0f, 1.0f);
  e.age = 0.5f;
  e.emissionEnd = 0.5f;
  // Half a second at 20 per second spans ten intervals, whose eleven end points give the expected
  // 11.
  EXPECT_NEAR(static_cast<float>(collect(e).size()), 11.0f, 1.0f) << "still filling up";
}

TEST(ParticleField, AfterEmissionEndsTheRestDieOutWithinALifetime) {
  ParticleEmission e;
  e.rate = 20.0f;
  e.lifetime = 2.0f;
  e.emissionEnd = 5.0f;
  e.age = 6.0f;
  const auto dying = collect(e);
  // At age 6 with a lifetime of 2, only particles born after 4 are alive, and emission stopped at
  // 5. One second's worth at 20 per second is left.
  EXPECT_NEAR(static_cast<float>(dying.size()), 20.0f, 1.0f);
  // The last possible birth is at 5, so by 7 its lifetime of 2 is used up.
  e.age = 7.01f;
  EXPECT_TRUE(collect(e).empty());
}

TEST(ParticleField, ParticlesFlyAwayFromTheEmitterAlongItsRotationAndFade) {
  ParticleEmission e;
  e.rate = 10.0f;
  e.lifetime = 1.0f;
  e.speed = 4.0f;
  e.age = 3.0f;
  e.emissionEnd = 3.0f;
  e.color = {1.0f, 0.5f, 0.0f, 1.0f};
  const auto upright = collect(e);
  ASSERT_FALSE(upright.empty());
  for (const Particle& p : upright) {
    // Takes off the emitter position that collect() passes in.
    const glm::vec3 offset = p.position - glm::vec3(1.0f, 2.0f, 3.0f);
    EXPECT_GE(offset.y, 0.0f) << "upwards from an unrotated emitter";
    // Speed 4 over a lifetime of 1 reaches at most 4 units, plus a rounding margin.
    EXPECT_LE(glm::length(offset), 4.0f + 1e-3f);
    EXPECT_LE(p.color.a, 1.0f);
  }
  // The newest particle is at full strength, the oldest almost gone.
  EXPECT_GT(upright.back().color.a, upright.front().color.a);

  // Half a turn about x maps up to down, so no particle may rise above the emitter's height of 2.
  const glm::quat upsideDown = glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0));
  for (const Particle& p : collect(e, upsideDown)) EXPECT_LE(p.position.y, 2.0f + 1e-4f);
}

TEST(ParticleField, TheSameAgeGivesTheSamePicture) {
  ParticleEmission e;
  e.age = 1.3f;
  e.emissionEnd = 1.3f;
  const auto a = collect(e);
  const auto b = collect(e);
  ASSERT_EQ(a.size(), b.size());
  // Compared exactly, without a tolerance: equal input must give equal positions, with nothing
  // carried over between calls.
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
}

TEST(ParticleField, AFloodOfParticlesIsCappedToTheNewest) {
  ParticleEmission e;
  e.rate = 100000.0f;
  e.lifetime = 10.0f;
  e.age = 5.0f;
  e.emissionEnd = 5.0f;
  // Uncapped, 5 s at 100000 per second would put out about 500000, none of them yet past the
  // lifetime of 10.
  EXPECT_EQ(collect(e).size(), static_cast<std::size_t>(kMaxParticlesPerSystem));
  e.rate = 0.0f;
  EXPECT_TRUE(collect(e).empty());
}

}  // namespace
}  // namespace frontend
