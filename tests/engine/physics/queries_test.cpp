// Sphere overlaps and rays: what they include, exactness against each shape, and result order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/component_type_maker.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "physics_fixture.hpp"

namespace engine::physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (const Collider* c : colliders) out.push_back(c->entity().name());
  return out;
}

using PhysicsQueryTest = PhysicsFixture;

constexpr int kEnemy = 7;
constexpr int kResource = 6;
constexpr std::uint32_t kTargets = layerBit(kEnemy) | layerBit(kResource);

TEST_F(PhysicsQueryTest, OverlapListsLiveCollidersOnTheMaskInCreationOrder) {
  // Created in an order unlike their distances, so the order shows which rule is used.
  sphere("Far", {2.5f, 0, 0}, 0.5f, true, kEnemy);
  sphere("Near", {0.5f, 0, 0}, 0.5f, false, kResource);
  sphere("Middle", {1.5f, 0, 0}, 0.5f, true, kEnemy);
  sphere("Disabled", {0, 0, 0}, 0.5f, true, kEnemy).setEnabled(false);
  sphere("Inactive", {0, 0, 0}, 0.5f, true, kEnemy).entity().setActive(false);
  sphere("OtherLayer", {0, 0, 0}, 0.5f, true, 3);
  sphere("OutOfReach", {4.1f, 0, 0}, 0.5f, true, kEnemy);

  std::vector<Collider*> found;
  found.reserve(8);
  physics().overlapSphere({0, 0, 0}, 2.5f, kTargets, found);
  EXPECT_THAT(names(found), ElementsAre("Far", "Near", "Middle"));

  physics().overlapSphere({0, 0, 0}, 2.5f, kAllLayers, found);
  EXPECT_THAT(names(found), ElementsAre("Far", "Near", "Middle", "OtherLayer"));
}

// A ball of radius 0.2 just beyond each shape's surface, but inside its bounding box, and one
// just within it.
struct ShapeCase {
  const char* name;
  glm::vec3 outside;
  glm::vec3 inside;

  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class OverlapShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {
 protected:
  void SetUp() override {
    // Box 2 x 2 x 2 turned 45 degrees about y: its corners point along x and z.
    box("Box", {0, 0, 0}, {2, 2, 2})
        .entity()
        .transform()
        .setLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    // Capsule of radius 0.5 and height 3 standing at x = 10 (segment from y = -1 to 1).
    auto& capsule = place("Capsule", {10, 0, 0}).addComponent<CapsuleCollider>();
    capsule.setRadius(0.5f);
    capsule.setHeight(3.0f);
    // The same capsule lying along x at x = 30 and along z at x = 40.
    for (const auto& [name, x, axis] : {std::tuple{"CapsuleX", 30.0f, CapsuleAxis::x},
                                        std::tuple{"CapsuleZ", 40.0f, CapsuleAxis::z}}) {
      auto& lying = place(name, {x, 0, 0}).addComponent<CapsuleCollider>();
      lying.setRadius(0.5f);
      lying.setHeight(3.0f);
      lying.setAxis(axis);
    }
    // One triangle at x = 20, lying in the plane y = 0.
    place("Mesh", {20, 0, 0})
        .addComponent<MeshCollider>()
        .setMesh({{0, 0, 0}, {2, 0, 0}, {0, 0, 2}}, {0, 1, 2});
    physics().syncTransforms();  // the box was turned after it joined
  }
};

TEST_P(OverlapShapeTest, TestsTheShapeItselfNotItsBounds) {
  std::vector<Collider*> found;
  physics().overlapSphere(GetParam().outside, 0.2f, kAllLayers, found);
  EXPECT_THAT(found, IsEmpty());
  physics().overlapSphere(GetParam().inside, 0.2f, kAllLayers, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->entity().name(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, OverlapShapeTest,
    ::testing::Values(
        // The turned box's face is 1 from its centre along the diagonal (0.707, 0, 0.707).
        ShapeCase{"Box", {0.87f, 0, 0.87f}, {0.8f, 0, 0.8f}},
        // Beside the cap: the corner of the capsule's box is empty.
        ShapeCase{"Capsule", {10.55f, 1.55f, 0}, {10.3f, 1.3f, 0}},
        // Near an end of a lying capsule, where a standing one has its side.
        ShapeCase{"CapsuleX", {30, 1.3f, 0}, {31.3f, 0, 0}},
        ShapeCase{"CapsuleZ", {40, 1.3f, 0}, {40, 0, 1.3f}},
        // Past the triangle's long edge, still over its bounding square.
        ShapeCase{"Mesh", {21.3f, 0.1f, 1.3f}, {20.5f, 0.1f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueryTest, SphereRadiusFollowsTheLargestAxisOfTheWorldScale) {
  Entity& parent = place("Parent", {0, 0, 0});
  parent.transform().setLocalScale({1, 3, 1});
  Entity& zone = world().createEntity("Zone", &parent);
  auto& collider = zone.addComponent<SphereCollider>();
  collider.setRadius(1.0f);  // 3 in world units

  std::vector<Collider*> found;
  physics().overlapSphere({2.9f, 0, 0}, 0.0f, kAllLayers, found);
  EXPECT_EQ(found.size(), 1u);
  collider.setRadius(0.5f);
  physics().overlapSphere({2.9f, 0, 0}, 0.0f, kAllLayers, found);
  EXPECT_THAT(found, IsEmpty()) << "radius changes apply at once";
}

TEST_F(PhysicsQueryTest, ACapsuleScalesAlongAndAcrossItsAxis) {
  // Radius 0.5 times 3 (the larger scale across z), length 2 times 2: ends at z = -2 and 2.
  Entity& parent = place("Parent", {0, 0, 0});
  parent.transform().setLocalScale({1, 3, 2});
  auto& log = world().createEntity("Log", &parent).addComponent<CapsuleCollider>();
  log.setRadius(0.5f);
  log.setHeight(2.0f);
  log.setAxis(CapsuleAxis::z);

  struct Probe {
    glm::vec3 at;
    bool inside;
  };
  const Probe probes[] = {{{0, 0, 1.9f}, true},  {{0, 0, 2.1f}, false}, {{1.4f, 0, 0}, true},
                          {{1.6f, 0, 0}, false}, {{0, 1.4f, 0}, true},  {{0, 1.6f, 0}, false}};
  std::vector<Collider*> found;
  for (const Probe& probe : probes) {
    physics().overlapSphere(probe.at, 0.0f, kAllLayers, found);
    EXPECT_EQ(found.size(), probe.inside ? 1u : 0u)
        << probe.at.x << ", " << probe.at.y << ", " << probe.at.z;
  }
}

TEST_F(PhysicsQueryTest, TurningACapsuleToAnotherAxisTakesEffectAtOnce) {
  auto& capsule = place("Capsule", {0, 0, 0}).addComponent<CapsuleCollider>();
  capsule.setRadius(0.5f);
  capsule.setHeight(3.0f);
  std::vector<Collider*> found;
  physics().overlapSphere({0, 1.3f, 0}, 0.0f, kAllLayers, found);
  EXPECT_EQ(found.size(), 1u) << "standing";

  capsule.setAxis(CapsuleAxis::z);
  physics().overlapSphere({0, 1.3f, 0}, 0.0f, kAllLayers, found);
  EXPECT_THAT(found, IsEmpty()) << "lying along z, it no longer reaches up";
  physics().overlapSphere({0, 0, 1.3f}, 0.0f, kAllLayers, found);
  EXPECT_EQ(found.size(), 1u);

  capsule.setAxis(static_cast<CapsuleAxis>(7));  // as content with a wrong number would
  physics().overlapSphere({0, 1.3f, 0}, 0.0f, kAllLayers, found);
  EXPECT_EQ(found.size(), 1u) << "an unknown axis stands it up";
}

TEST_F(PhysicsQueryTest, QueriesSeeMovesAfterASync) {
  Entity& ball = sphere("Ball", {0, 0, 0}, 0.5f, false).entity();
  std::vector<Collider*> found;
  ball.transform().setPosition({10, 0, 0});
  physics().overlapSphere({10, 0, 0}, 0.1f, kAllLayers, found);
  EXPECT_THAT(found, IsEmpty()) << "placements are taken at the start of each frame";
  physics().syncTransforms();
  physics().overlapSphere({10, 0, 0}, 0.1f, kAllLayers, found);
  EXPECT_EQ(found.size(), 1u);

  ball.transform().setPosition({20, 0, 0});
  frames(1);
  physics().overlapSphere({20, 0, 0}, 0.1f, kAllLayers, found);
  EXPECT_EQ(found.size(), 1u);
}

// The exact tests read the latest placement, not the one of the last exact test.
TEST_F(PhysicsQueryTest, ExactTestsOfAMovedColliderSeeItWhereItIsNow) {
  Entity& ball = sphere("Ball", {0, 0, 0}, 0.5f, false).entity();
  std::vector<Collider*> found;
  physics().overlapSphere({0, 0, 0}, 0.1f, kAllLayers, found);
  ASSERT_EQ(found.size(), 1u);

  ball.transform().setPosition({5, 0, 0});
  physics().syncTransforms();
  physics().overlapSphere({5, 0, 0}, 0.1f, kAllLayers, found);
  EXPECT_EQ(found.size(), 1u);
  ball.transform().setPosition({5, 0, 3});
  physics().syncTransforms();
  const auto hit = physics().raycast({5, 0, -10}, {0, 0, 1}, 50.0f, kAllLayers);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 12.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

class PhysicsRaycastTest : public PhysicsFixture {
 protected:
  static constexpr int kBarrier = 8;
  void SetUp() override {
    // Along +x from the origin: a ball holding the origin, a trigger, a barrier wall, a far wall.
    sphere("Holder", {0, 0, 0}, 1.0f, false, kBarrier);
    sphere("Zone", {3, 0, 0}, 0.5f, true, kEnemy);
    box("Wall", {6, 0, 0}, {1, 4, 4}, false, kBarrier);
    box("FarWall", {20, 0, 0}, {1, 4, 4}, false, kBarrier);
  }
};

TEST_F(PhysicsRaycastTest, HitsTheNearestColliderOnTheMaskButNotOneItStartsIn) {
  const auto hit = physics().raycast({0, 0, 0}, {4, 0, 0}, 10.0f, layerBit(kBarrier));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->entity().name(), "Wall");
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 5.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);

  const auto trigger = physics().raycast({0, 0, 0}, {1, 0, 0}, 10.0f, kAllLayers);
  ASSERT_TRUE(trigger.has_value());
  EXPECT_EQ(trigger->collider->entity().name(), "Zone") << "triggers are hit";

  EXPECT_FALSE(physics().raycast({0, 0, 0}, {1, 0, 0}, 5.0f, layerBit(kBarrier)))
      << "the wall is beyond reach";
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 0}, 10.0f, kAllLayers));
  const auto fromOutside = physics().raycast({-3, 0, 0}, {1, 0, 0}, 10.0f, layerBit(kBarrier));
  ASSERT_TRUE(fromOutside.has_value());
  EXPECT_EQ(fromOutside->collider->entity().name(), "Holder");
}

TEST_F(PhysicsRaycastTest, AllHitsComeNearestFirst) {
  std::vector<RaycastHit> hits;
  physics().raycastAll({0, 0, 0}, {0.5f, 0, 0}, 100.0f, kAllLayers, hits);
  std::vector<std::string> order;
  for (const RaycastHit& h : hits) order.push_back(h.collider->entity().name());
  EXPECT_THAT(order, ElementsAre("Zone", "Wall", "FarWall"));
}

}  // namespace
}  // namespace engine::physics_test
