// The authored hero's feedback: the hit flash on his body's material, the tie between his model's
// visibility and his life, and the overhead health bar with its trailing bar and punch.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/mesh_renderer.hpp"
#include "hero_health_world.hpp"

namespace {

using hero_health_support::HeroHealthWorldTest;

// The expected colours repeat the materials' values, so a change to either material has to be made
// here too.
const glm::vec4 kBodyColor{0.2f, 0.35f, 0.75f, 1.0f};   // Mat_HeroBody
const glm::vec4 kSkinColor{0.95f, 0.78f, 0.62f, 1.0f};  // Mat_HeroSkin
const glm::vec4 kHitColor{1.0f, 0.0f, 0.0f, 1.0f};

// Reaches the authored hero's parts by child position and by name, so renaming or reordering them
// in his template breaks the lookups before any behaviour is tested.
class PlayerVisualTest : public HeroHealthWorldTest {
 protected:
  // Relies on the model being the first child of the hero's entity.
  engine::Entity& model() { return *hero->entity().child(0); }
  // Looks at direct children only and gives nullptr when none has the name.
  const engine::Entity* childOf(const engine::Entity& parent, const char* name) {
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
      if (parent.child(i)->name() == name) return parent.child(i);
    }
    return nullptr;
  }
  // Reads the colour a part is drawn with at this moment. A missing part records a failure and
  // gives a zero colour, so the test goes on without a null access. The cast is needed because
  // childOf hands out const entities.
  glm::vec4 colorOf(const char* part) {
    const engine::Entity* entity = childOf(model(), part);
    EXPECT_NE(entity, nullptr) << part;
    if (entity == nullptr) return glm::vec4(0.0f);
    // The legs draw through a child shape.
    if (entity->getComponent<engine::MeshRenderer>() == nullptr) entity = entity->child(0);
    return const_cast<engine::Entity*>(entity)
        ->getComponent<engine::MeshRenderer>()
        ->material()
        .color();
  }
  // Counts all four channels, alpha included.
  static float distance(const glm::vec4& a, const glm::vec4& b) { return glm::length(a - b); }

  engine::Image& bar(const char* name) {
    const engine::Entity* healthBar = childOf(hero->entity(), "HealthBar");
    EXPECT_NE(healthBar, nullptr);
    return *childOf(*healthBar, name)->getComponent<engine::Image>();
  }
};

// Speed 13 covers the 1.15 from the body's blue to red in three 0.03-s frames.
TEST_F(PlayerVisualTest, AHitFlashesTheBodyTwiceTowardsRedAndOneFlashRunsAtATime) {
  start();
  ASSERT_LT(distance(colorOf("Body"), kBodyColor), 1e-5f);

  health->TakeDamage(10.0f, 0.0f);
  EXPECT_TRUE(visual->isChangeColor());
  // Three frames cover 13 * 0.09 = 1.17, just past the 1.15 to red; two would cover only 0.78.
  frames(3);
  EXPECT_LT(distance(colorOf("Body"), kHitColor), 1e-5f) << "red after the first half";
  EXPECT_EQ(colorOf("LegL"), colorOf("Body")) << "the parts sharing the material flash along";
  EXPECT_LT(distance(colorOf("Head"), kSkinColor), 1e-5f) << "the skin keeps its colour";

  health->TakeDamage(10.0f, 0.0f);  // during the flash: no second one
  frames(3);
  EXPECT_LT(distance(colorOf("Body"), kBodyColor), 1e-5f) << "back after the second half";
  frames(3);
  EXPECT_LT(distance(colorOf("Body"), kHitColor), 1e-5f) << "the second flash";
  frames(3);
  EXPECT_LT(distance(colorOf("Body"), kBodyColor), 1e-5f);
  // The colour is back already; the flag gets one more frame to fall.
  frames(1);
  EXPECT_FALSE(visual->isChangeColor()) << "two flashes, not four";
  frames(6);
  EXPECT_LT(distance(colorOf("Body"), kBodyColor), 1e-5f);

  health->TakeDamage(10.0f, 0.0f);
  frames(2);
  EXPECT_GT(distance(colorOf("Body"), kBodyColor), 0.1f) << "a hit after the flash starts anew";
}

TEST_F(PlayerVisualTest, HidingTheModelMidFlashPutsTheColourBackAndTheNextHitFlashes) {
  start();
  health->TakeDamage(10.0f, 0.0f);
  // Two frames cover 0.78 of 1.15, so the model is hidden while the colour is between the two
  // ends.
  frames(2);
  ASSERT_GT(distance(colorOf("Body"), kBodyColor), 0.1f);

  hero->ActiveVisual(false);
  // No frame has run since the call, so hiding itself must restore the colour.
  EXPECT_LT(distance(colorOf("Body"), kBodyColor), 1e-5f);
  EXPECT_FALSE(visual->isChangeColor());
  // Frames pass both hidden and shown again, to prove that the broken-off flash does not resume.
  frames(5);
  hero->ActiveVisual(true);
  frames(1);
  EXPECT_LT(distance(colorOf("Body"), kBodyColor), 1e-5f);

  health->TakeDamage(10.0f, 0.0f);
  EXPECT_TRUE(visual->isChangeColor());
  frames(2);
  EXPECT_GT(distance(colorOf("Body"), kBodyColor), 0.1f) << "the next hit flashes";
  // Two whole flashes take 12 frames, so 20 leave room to spare.
  frames(20);
  EXPECT_FALSE(visual->isChangeColor());
  EXPECT_LT(distance(colorOf("Body"), kBodyColor), 1e-5f);
}

TEST_F(PlayerVisualTest, HidingTheModelDisablesTheHeroAndShowingItRevivesHimWithFullHealth) {
  start();
  health->TakeDamage(30.0f, 0.0f);
  hero->ActiveVisual(false);
  EXPECT_EQ(hero->typeState(), TypeState::disable);
  EXPECT_TRUE(health->isImmortality());
  // Immortality has to swallow this hit: the health stays at 100 - 30 = 70 instead of falling to
  // 40.
  health->TakeDamage(30.0f, 0.0f);
  EXPECT_FLOAT_EQ(health->health(), 70.0f) << "a hidden hero is not hurt";

  hero->ActiveVisual(true);
  EXPECT_EQ(hero->typeState(), TypeState::revival);
  EXPECT_FALSE(health->isImmortality());
  EXPECT_FLOAT_EQ(health->health(), 100.0f);
}

// Front bar at once, trailing bar 0.4 s later over 0.2 s; healing moves both the same way.
TEST_F(PlayerVisualTest, TheBarShowsHealthAtOnceAndTheTrailFollowsAfterTheDelay) {
  start();
  // 0.9 s is longer than the delay and the movement together, so both bars are at rest before the
  // hit.
  frames(30);
  ASSERT_FLOAT_EQ(bar("Fill").fillAmount(), 1.0f);
  ASSERT_FLOAT_EQ(bar("Trail").fillAmount(), 1.0f);

  health->TakeDamage(30.0f, 0.0f);
  // Read without a frame in between: the front bar changes inside the damage call.
  EXPECT_FLOAT_EQ(bar("Fill").fillAmount(), 0.7f);
  EXPECT_FLOAT_EQ(bar("Trail").fillAmount(), 1.0f);
  frames(13);  // 0.39 s
  EXPECT_FLOAT_EQ(bar("Trail").fillAmount(), 1.0f) << "still waiting out the delay";
  // 0.48 s after the hit, which is 0.08 s into the 0.2 s movement.
  frames(3);
  EXPECT_GT(bar("Trail").fillAmount(), 0.7f);
  EXPECT_LT(bar("Trail").fillAmount(), 1.0f) << "on its way";
  frames(5);  // 0.63 s
  EXPECT_NEAR(bar("Trail").fillAmount(), 0.7f, 1e-5f);

  // 70 + 20 = 90: the front bar now stands above the trail, which has to climb after the same
  // delay.
  health->AddHealth(20.0f);
  EXPECT_FLOAT_EQ(bar("Fill").fillAmount(), 0.9f);
  EXPECT_NEAR(bar("Trail").fillAmount(), 0.7f, 1e-5f);
  frames(21);
  EXPECT_NEAR(bar("Trail").fillAmount(), 0.9f, 1e-5f);
}

TEST_F(PlayerVisualTest, EveryHitPunchesTheBarAndItSettlesBack) {
  start();
  const engine::Entity* healthBar = childOf(hero->entity(), "HealthBar");
  ASSERT_NE(healthBar, nullptr);
  // Both punches are measured against this one scale, so a bar that settled slightly off would
  // fail the second round.
  const glm::vec3 rest = healthBar->transform().localScale();

  health->TakeDamage(10.0f, 0.0f);
  frames(2);
  EXPECT_GT(glm::length(healthBar->transform().localScale() - rest), 1e-4f);
  // Eight frames, or 0.24 s, after the hit the punch must be over.
  frames(6);
  EXPECT_LT(glm::length(healthBar->transform().localScale() - rest), 1e-6f);

  health->TakeDamage(10.0f, 0.0f);
  frames(2);
  EXPECT_GT(glm::length(healthBar->transform().localScale() - rest), 1e-4f) << "again";
  frames(6);
  EXPECT_LT(glm::length(healthBar->transform().localScale() - rest), 1e-6f);
}

}  // namespace
