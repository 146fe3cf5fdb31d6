/*
 * Takes pieces from the pools and gives them back to pin down which are destroyed, parked or
 * handed out again. In the pools keyed by kind, the first give-back of a kind opens its queue and
 * destroys the piece; later ones are parked inactive under a named entity and reused. The flying
 * icon and the generic pool park from the first give-back on. Destruction takes effect at the end
 * of a frame, so the tests run one before they look at a Ref.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/component_type_maker.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/core/event_manager.hpp"
#include "game/economy/debris_main.hpp"
#include "game/economy/rare_crystal_main.hpp"
#include "game/enemies/projectile_main.hpp"
#include "pool_world.hpp"

namespace {

using pool_test_support::PoolWorldTest;

// An entity at the scene root has no parent and gives an empty name.
std::string parentName(const engine::Component& c) {
  const engine::Entity* parent = c.entity().parent();
  return parent != nullptr ? parent->name() : std::string();
}

class PoolRulesTest : public PoolWorldTest {
 protected:
  DebrisMain* takeWood() {
    return gui().GetDebris(TypeDebris::wood, glm::vec3(0.0f), glm::vec3(0.0f), false);
  }
};

TEST_F(PoolRulesTest, FirstPieceOfAKindIsDestroyedSecondIsParkedAndReused) {
  DebrisMain* first = takeWood();
  DebrisMain* second = takeWood();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->typeDebris(), TypeDebris::wood);
  EXPECT_TRUE(first->entity().activeInHierarchy());
  engine::Ref<DebrisMain> firstRef = first;

  gui().PutDebris(first);
  // Moved away from zero, so that the zero local position below proves that parking resets it.
  second->transform().setPosition(glm::vec3(4.0f, 2.0f, 1.0f));
  gui().PutDebris(second);
  frames(1);

  EXPECT_FALSE(firstRef) << "the first give-back of a kind is destroyed";
  EXPECT_FALSE(second->entity().activeSelf());
  EXPECT_EQ(parentName(*second), "DebrisMainParent");
  EXPECT_EQ(second->transform().localPosition(), glm::vec3(0.0f));

  DebrisMain* third = takeWood();
  EXPECT_EQ(third, second);
  EXPECT_TRUE(third->entity().activeInHierarchy());
  EXPECT_EQ(third->entity().parent(), nullptr) << "a taken piece goes to the scene root";
}

TEST_F(PoolRulesTest, LoadLevelForgetsParkedPiecesAndRestartsTheFirstPieceRule) {
  // This piece opens the wood queue and is destroyed; the next one is the first to be parked.
  gui().PutDebris(takeWood());
  DebrisMain* parked = takeWood();
  gui().PutDebris(parked);
  // Empties the pool's record of its queues but not the world: the parked entity stays, inactive,
  // and is not handed out again.
  EventManager::OnLoadLevel.raise();

  DebrisMain* fresh = takeWood();
  EXPECT_NE(fresh, parked) << "after a load a take makes a new copy";
  engine::Ref<DebrisMain> freshRef = fresh;
  gui().PutDebris(fresh);
  frames(1);
  EXPECT_FALSE(freshRef) << "the first give-back after a load is destroyed again";
  EXPECT_TRUE(parked != nullptr && !parked->entity().activeSelf()) << "parked pieces stay";
}

TEST_F(PoolRulesTest, KindsWithoutATemplateYieldNothingAndCreateNothing) {
  // Compared at the end to catch an entity that was created although the take returned nothing.
  const std::size_t before = world().entityCount();
  EXPECT_EQ(gui().GetDebris(TypeDebris::Nothing, {}, {}, true), nullptr);
  EXPECT_EQ(gui().GetText(TypeText::Nothing, 3), nullptr);
  // The test world has templates for a blue crystal and an arrow only, so red and knife are real
  // kinds without a template.
  EXPECT_EQ(pools_->poolGameResource()->GetRareCrystal(TypeRareCrystal::red, {}), nullptr);
  EXPECT_EQ(pools_->poolPorjectile()->GetProjectile(TypeProjectile::knife), nullptr);
  EXPECT_EQ(pools_->poolParticle()->GetParticle(TypeParticle::Nothing), nullptr);
  EXPECT_EQ(world().entityCount(), before);
}

TEST_F(PoolRulesTest, GivingBackNothingIsIgnored) {
  gui().PutDebris(nullptr);
  gui().PutText(nullptr);
  gui().PutResourceGUI(nullptr);
  pools_->poolGameResource()->PutRareCrystal(nullptr);
  pools_->poolPorjectile()->PutProjectile(nullptr);
  pools_->poolParticle()->PutParticle(nullptr);
  // The parking entity is made by the first real give-back, so its absence shows that nullptr was
  // turned away earlier.
  EXPECT_EQ(world().findEntity("DebrisMainParent"), nullptr);
}

TEST_F(PoolRulesTest, ParkingEntityLostWithTheSceneIsMadeAgainWithItsName) {
  // The piece itself is destroyed, but this give-back already creates the parking entity.
  gui().PutDebris(takeWood());
  engine::Entity* parking = world().findEntity("DebrisMainParent");
  ASSERT_NE(parking, nullptr);
  parking->destroy();
  frames(1);
  ASSERT_EQ(world().findEntity("DebrisMainParent"), nullptr);

  DebrisMain* piece = takeWood();
  // The wood queue was opened before the parking entity was lost, so this piece is parked, not
  // destroyed.
  gui().PutDebris(piece);
  EXPECT_EQ(parentName(*piece), "DebrisMainParent");
  EXPECT_EQ(takeWood(), piece);
}

TEST_F(PoolRulesTest, FlyingIconIsQueuedFromItsFirstGiveBack) {
  ResourceDynamicGUIMain* icon = gui().GetResourceGUI(sprite("Spr_Wood"), 1);
  ASSERT_NE(icon, nullptr);
  gui().PutResourceGUI(icon);
  frames(1);
  EXPECT_EQ(parentName(*icon), "ResourceDynamicGUIMainParent");
  EXPECT_EQ(gui().GetResourceGUI(sprite("Spr_Wood"), 2), icon);
}

TEST_F(PoolRulesTest, RareCrystalGoesBackUnderItsOwnColourAndIsAimedOnEveryTake) {
  auto& crystals = *pools_->poolGameResource();
  // Three crystals are needed: one to open the blue queue, one to change colour, and one to be
  // parked under blue.
  RareCrystalMain* a = crystals.GetRareCrystal(TypeRareCrystal::blue, glm::vec3(1, 0, 0));
  RareCrystalMain* b = crystals.GetRareCrystal(TypeRareCrystal::blue, glm::vec3(2, 0, 0));
  RareCrystalMain* c = crystals.GetRareCrystal(TypeRareCrystal::blue, glm::vec3(3, 0, 0));
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->jumpPointTarget(), glm::vec3(1, 0, 0));
  crystals.PutRareCrystal(a);  // opens the blue queue
  // Recoloured while out: it goes back under red, whose queue does not exist yet.
  b->data.typeofRareCrystal = TypeRareCrystal::red;
  engine::Ref<RareCrystalMain> bRef = b;
  crystals.PutRareCrystal(b);
  // Second blue give-back, so it is parked. Had b been filed as blue, it would stand in the queue
  // before c and be taken first below.
  crystals.PutRareCrystal(c);
  frames(1);
  EXPECT_FALSE(bRef);

  RareCrystalMain* again = crystals.GetRareCrystal(TypeRareCrystal::blue, glm::vec3(5, 0, 0));
  EXPECT_EQ(again, c);
  // A reused crystal must not keep the point (3, 0, 0) of its earlier take.
  EXPECT_EQ(again->jumpPointTarget(), glm::vec3(5, 0, 0));
  EXPECT_TRUE(again->entity().activeInHierarchy());
}

TEST_F(PoolRulesTest, ProjectilesFollowTheKeyedRule) {
  auto& projectiles = *pools_->poolPorjectile();
  ProjectileMain* a = projectiles.GetProjectile(TypeProjectile::arrow);
  ProjectileMain* b = projectiles.GetProjectile(TypeProjectile::arrow);
  ASSERT_TRUE(a && b);
  projectiles.PutProjectile(a);
  projectiles.PutProjectile(b);
  // No frame has run since the give-backs: a parked piece can be taken again at once.
  EXPECT_EQ(projectiles.GetProjectile(TypeProjectile::arrow), b);
  EXPECT_NE(world().findEntity("ProjectileMainParent"), nullptr);
}

TEST_F(PoolRulesTest, GenericPoolQueuesTheFirstGiveBackAndIgnoresTypesWithoutTemplate) {
  // The generic pool is asked by component type, and the test template with a mesh renderer
  // answers.
  auto* made = pools_->Get<engine::MeshRenderer>();
  ASSERT_NE(made, nullptr);
  // Takes the entity, with the component type given as the template argument to choose the pool.
  pools_->Put<engine::MeshRenderer>(made->entity());
  EXPECT_EQ(parentName(*made), "PoolManager");
  EXPECT_FALSE(made->entity().activeSelf());
  EXPECT_EQ(pools_->Get<engine::MeshRenderer>(), made);
  EXPECT_TRUE(made->entity().activeInHierarchy());

  EXPECT_EQ(pools_->Get<engine::Light>(), nullptr);
  engine::Entity& lamp = world().createEntity("Lamp");
  lamp.addComponent<engine::Light>();
  // The light was made by hand, so the pool has nowhere to file it and must neither hide nor move
  // it.
  pools_->Put<engine::Light>(lamp);
  EXPECT_TRUE(lamp.activeSelf()) << "no template has a light: the entity stays where it is";
  EXPECT_EQ(lamp.parent(), nullptr);
}

}  // namespace
