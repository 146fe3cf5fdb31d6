// Colliders are only brought up to date when their placement changed since the last sync: every
// way of changing it (on the entity, on any parent, by re-parenting or re-layering) must still be
// seen by queries and contacts after the next sync.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/component_type_maker.hpp"
#include "engine/physics/layer_contact_matrix.hpp"
#include "physics_fixture.hpp"

namespace engine::physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two layers, so that a query on one mask misses a ball that has moved to the other.
constexpr int kBallLayer = 4;
constexpr int kOtherLayer = 5;

// A ball of radius 0.5 on a chain of parents, all at the origin: Root > Middle > Holder > Ball.
struct Chain {
  Entity* root;
  Entity* middle;
  Entity* holder;
  Entity* ball;
};

// One way of moving the ball of a fresh chain. newPlace must be more than 0.6 from the origin
// (ball radius 0.5 plus probe radius 0.1), or the check that the origin is clear would fail.
struct PlacementCase {
  const char* name;
  // The world is passed for the changes that create another parent or sync halfway.
  std::function<void(Chain&, World&)> change;
  glm::vec3 newPlace;  // where the ball is after the change; the origin is then clear of it
  // The layer to ask for at newPlace; the check at the origin keeps asking for kBallLayer.
  int layer = kBallLayer;
};

// GoogleTest prints a failing parameter with this; without it the report would show the bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const PlacementCase& c) {
  return out << c.name;
}

class PlacementTrackingTest : public PhysicsFixture,
                              public ::testing::WithParamInterface<PlacementCase> {
 protected:
  // The parents carry no collider, so a move made on them can reach physics only through the ball
  // below. The collider is added directly and not with sphere(), which would put the ball at the
  // top of the world without a parent.
  Chain chain() {
    Chain c{};
    c.root = &place("Root", {0, 0, 0});
    c.middle = &world().createEntity("Middle", c.root);
    c.holder = &world().createEntity("Holder", c.middle);
    c.ball = &world().createEntity("Ball", c.holder);
    c.ball->setLayer(kBallLayer);
    c.ball->addComponent<SphereCollider>().setRadius(0.5f);
    return c;
  }

  // Asks for exactly one hit, so a stale second entry for the ball at the same point fails as well
  // as a missing one. overlapSphere replaces what the list held.
  bool foundAt(const glm::vec3& point, int layer) {
    std::vector<Collider*> found;
    physics().overlapSphere(point, 0.1f, layerBit(layer), found);
    return found.size() == 1 && found.front()->entity().name() == "Ball";
  }
};

// The first sync places the ball, the second has nothing to do, and the third has to notice the
// change. A tracker that skips too much fails at newPlace, and one that leaves the old entry
// behind fails at the origin.
TEST_P(PlacementTrackingTest, QueriesSeeTheChangeAfterTheNextSync) {
  Chain c = chain();
  physics().syncTransforms();
  ASSERT_TRUE(foundAt({0, 0, 0}, kBallLayer));
  // A sync with nothing changed keeps it where it is.
  physics().syncTransforms();
  ASSERT_TRUE(foundAt({0, 0, 0}, kBallLayer));

  GetParam().change(c, world());
  physics().syncTransforms();
  EXPECT_TRUE(foundAt(GetParam().newPlace, GetParam().layer));
  EXPECT_FALSE(foundAt({0, 0, 0}, kBallLayer));
}

// Turns +x towards -z, so an offset of (2, 0, 0) becomes (0, 0, -2).
const glm::quat kQuarterTurnUp = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

INSTANTIATE_TEST_SUITE_P(
    EveryWayOfMoving, PlacementTrackingTest,
    ::testing::Values(PlacementCase{"OwnLocalPosition",
                                    [](Chain& c, World&) {
                                      c.ball->transform().setLocalPosition({4, 0, 0});
                                    },
                                    {4, 0, 0}},
                      PlacementCase{"OwnWorldPosition",
                                    [](Chain& c, World&) {
                                      // The holder stands at x = 1 while the world position (0, 0,
                                      // 4) is set, which gives the ball the local offset (-1, 0,
                                      // 4). With the holder back at the origin, that offset is its
                                      // world position.
                                      c.holder->transform().setLocalPosition({1, 0, 0});
                                      c.ball->transform().setPosition({0, 0, 4});
                                      c.holder->transform().setLocalPosition({0, 0, 0});
                                    },
                                    {-1, 0, 4}},
                      PlacementCase{"ParentMoved",
                                    [](Chain& c, World&) {
                                      c.holder->transform().setLocalPosition({0, 3, 0});
                                    },
                                    {0, 3, 0}},
                      PlacementCase{"TopOfTheChainMoved",
                                    [](Chain& c, World&) {
                                      // The change is three levels above the ball, and no
                                      // transform in between is touched.
                                      c.root->transform().setLocalPosition({0, 0, -5});
                                    },
                                    {0, 0, -5}},
                      PlacementCase{"GrandparentTurned",
                                    [](Chain& c, World&) {
                                      // Offsets set and turned in one go: the ball swings round the
                                      // middle.
                                      c.ball->transform().setLocalPosition({2, 0, 0});
                                      c.middle->transform().setLocalRotation(kQuarterTurnUp);
                                    },
                                    kQuarterTurnUp* glm::vec3(2, 0, 0)},
                      PlacementCase{"ParentScaled",
                                    [](Chain& c, World&) {
                                      c.ball->transform().setLocalPosition({1, 0, 0});
                                      // The scale stretches the offset from 1 to 3 and the radius
                                      // from 0.5 to 1.5. The ball then spans x = 1.5 to 4.5, still
                                      // clear of the origin.
                                      c.holder->transform().setLocalScale({3, 3, 3});
                                    },
                                    {3, 0, 0}},
                      PlacementCase{"ReparentedKeepingLocalPlacement",
                                    [](Chain& c, World& w) {
                                      Entity& post = w.createEntity("Post");
                                      post.transform().setLocalPosition({6, 0, 6});
                                      // With false the local offset is kept, here zero, so the
                                      // ball lands on the post. Keeping the world placement
                                      // instead would leave it at the origin.
                                      c.ball->transform().setParent(&post.transform(), false);
                                    },
                                    {6, 0, 6}},
                      PlacementCase{"ParentReparented",
                                    [](Chain& c, World& w) {
                                      Entity& post = w.createEntity("Post");
                                      post.transform().setLocalPosition({-6, 0, 0});
                                      // The ball keeps its own parent; the link that changes is
                                      // one level further up.
                                      c.holder->transform().setParent(&post.transform(), false);
                                    },
                                    {-6, 0, 0}},
                      PlacementCase{"NewParentMovedAfterTheReparenting",
                                    [](Chain& c, World& w) {
                                      Entity& post = w.createEntity("Post");
                                      c.holder->transform().setParent(&post.transform());
                                      // This sync takes in the new parent while the post is still
                                      // at the origin. The move after it can then be noticed only
                                      // by watching the post, not as a side effect of the
                                      // re-parenting.
                                      w.system<PhysicsWorld>().syncTransforms();
                                      post.transform().setLocalPosition({0, 5, 5});
                                    },
                                    {0, 5, 5}},
                      PlacementCase{"Relayered",
                                    [](Chain& c, World&) {
                                      // The ball moves as well, so the new layer and the new place
                                      // must both arrive in the same sync.
                                      c.ball->setLayer(kOtherLayer);
                                      c.ball->transform().setLocalPosition({0, -4, 0});
                                    },
                                    {0, -4, 0},
                                    kOtherLayer}),
    [](const auto& info) { return std::string(info.param.name); });

// Six links between top and ball give the ball seven ancestors, against three in chain().
TEST_F(PlacementTrackingTest, AChainDeeperThanTrackedStillFollowsItsTop) {
  Entity* top = &place("Top", {0, 0, 0});
  Entity* parent = top;
  // Each new link becomes the parent of the next one, and the last becomes the parent of the ball.
  for (int i = 0; i < 6; ++i) parent = &world().createEntity("Link", parent);
  Entity& ball = world().createEntity("Ball", parent);
  ball.setLayer(kBallLayer);
  ball.addComponent<SphereCollider>().setRadius(0.5f);
  physics().syncTransforms();
  ASSERT_TRUE(foundAt({0, 0, 0}, kBallLayer));

  top->transform().setLocalPosition({0, 0, 8});
  physics().syncTransforms();
  EXPECT_TRUE(foundAt({0, 0, 8}, kBallLayer));
}

// One move of the cart has to update two colliders on the same entity and a third on its child,
// whose own local position stays (0, 2, 0).
TEST_F(PlacementTrackingTest, EveryColliderOnAMovedEntityAndUnderItFollows) {
  Entity& cart = place("Cart", {0, 0, 0}, kBallLayer);
  cart.addComponent<SphereCollider>().setRadius(0.5f);
  cart.addComponent<BoxCollider>().setSize({1, 1, 1});
  Entity& load = world().createEntity("Load", &cart);
  load.setLayer(kBallLayer);
  load.transform().setLocalPosition({0, 2, 0});
  load.addComponent<SphereCollider>().setRadius(0.5f);
  physics().syncTransforms();

  cart.transform().setLocalPosition({10, 0, 0});
  physics().syncTransforms();
  std::vector<Collider*> found;
  physics().overlapSphere({10, 0, 0}, 0.1f, layerBit(kBallLayer), found);
  EXPECT_EQ(found.size(), 2u) << "both colliders of the cart";
  // The cart's shapes end at y = 0.5 and the load begins at y = 1.5, so a probe at y = 2 meets the
  // load alone.
  physics().overlapSphere({10, 2, 0}, 0.1f, layerBit(kBallLayer), found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front()->entity().name(), "Load");
  // Reaches from y = -0.5 to 2.5 at the old x, which covers the former places of cart and load in
  // one query.
  physics().overlapSphere({0, 1, 0}, 1.5f, layerBit(kBallLayer), found);
  EXPECT_THAT(found, IsEmpty());
}

// The leavers hang under the same holder as the ball and join after it, so removing them must not
// disturb what is kept for the ball or its parents.
TEST_F(PlacementTrackingTest, CollidersThatLeaveLeaveTheRestFollowing) {
  Chain c = chain();
  Entity& spare = world().createEntity("Spare", c.holder);
  spare.addComponent<SphereCollider>();
  Entity& lid = world().createEntity("Lid", c.holder);
  lid.addComponent<SphereCollider>();
  world().createEntity("Knob", &lid).addComponent<SphereCollider>();
  frames(1);
  spare.destroy();
  lid.destroy();  // with the knob under it
  frames(1);

  // Moves an ancestor that the ball shared with the colliders now gone.
  c.middle->transform().setLocalPosition({-3, 0, 3});
  physics().syncTransforms();
  EXPECT_TRUE(foundAt({-3, 0, 3}, kBallLayer));
}

TEST_F(PlacementTrackingTest, ACopyPlacedUnderAnEntityFollowsItsMoves) {
  Entity& crate = place("Crate", {0, 0, 0}, kBallLayer);
  crate.addComponent<SphereCollider>().setRadius(0.5f);
  // Inactive, the template stays out of queries; the single hit at the end is the copy.
  crate.setActive(false);  // the template
  Entity& cart = place("Cart", {0, 0, 0});
  world().instantiate(crate, &cart).setActive(true);
  physics().syncTransforms();
  // The copy has the cart as its parent, a link the template never had, so tracking has to come
  // from the copy's own chain.
  cart.transform().setLocalPosition({0, 0, 9});
  physics().syncTransforms();
  std::vector<Collider*> found;
  physics().overlapSphere({0, 0, 9}, 0.1f, layerBit(kBallLayer), found);
  EXPECT_EQ(found.size(), 1u);
}

TEST_F(PlacementTrackingTest, AColliderKeptAcrossALoadFollowsMovesInTheNextWorld) {
  // Named "Ball" because foundAt() checks for that name.
  Entity& hero = place("Ball", {0, 0, 0}, kBallLayer);
  hero.addComponent<SphereCollider>().setRadius(0.5f);
  hero.keepAcrossLoads();
  // Asks for the physics system while the cave is being set up, before the kept ball is looked for
  // there.
  defineWorld("Cave", [](World& cave) { cave.system<PhysicsWorld>(); });
  runtime.loadWorld("Cave");
  frames(2);  // the swap, then the first frame of the cave
  // physics() looks the system up through world() on each call, so no reference to the old world's
  // system is held over the swap.
  ASSERT_TRUE(foundAt({0, 0, 0}, kBallLayer));

  hero.transform().setLocalPosition({0, 0, 7});
  physics().syncTransforms();
  EXPECT_TRUE(foundAt({0, 0, 7}, kBallLayer));
}

TEST_F(PlacementTrackingTest, MovesNothingAskedAboutYetSurviveLeavingAndComingBack) {
  // Five balls moved along x without a query in between; then some leave before one is made.
  std::vector<SphereCollider*> balls;
  // The balls stand 10 apart along z, so a probe in one ball's row cannot meet a neighbour.
  for (int i = 0; i < 5; ++i) {
    balls.push_back(&sphere("Ball" + std::to_string(i), {0, 0, 10.0f * i}, 0.5f, true, kBallLayer));
  }
  physics().syncTransforms();
  for (int i = 0; i < 5; ++i) balls[i]->transform().setLocalPosition({5, 0, 10.0f * i});
  physics().syncTransforms();
  // Balls 0 and 1 leave in two different ways, ball 3 leaves and returns before the next sync,
  // ball 4 moves a second time, and ball 2 is left alone.
  balls[1]->setEnabled(false);
  balls[0]->entity().setActive(false);
  balls[3]->setEnabled(false);
  balls[3]->setEnabled(true);
  balls[4]->transform().setLocalPosition({9, 0, 40});
  physics().syncTransforms();

  std::vector<std::string> seen;
  std::vector<Collider*> found;
  for (int i = 0; i < 5; ++i) {
    // Probes each row at the first, second and third place, so a stale entry would show up as a
    // line such as "Ball2@0".
    for (const float x : {0.0f, 5.0f, 9.0f}) {
      physics().overlapSphere({x, 0, 10.0f * i}, 0.1f, layerBit(kBallLayer), found);
      for (Collider* c : found)
        seen.push_back(c->entity().name() + "@" + std::to_string(static_cast<int>(x)));
    }
  }
  // Ball 3 returns at x = 5, the place it was moved to before it left, and balls 0 and 1 appear
  // nowhere.
  EXPECT_THAT(seen, ElementsAre("Ball2@5", "Ball3@5", "Ball4@9"));
}

// Zone and hero share one centre throughout, so each begin or end below comes from a layer or the
// matrix and not from movement.
TEST_F(PlacementTrackingTest, ContactsFollowLayerChangesAndMatrixChanges) {
  constexpr int kZone = 9, kPlayer = 3, kGhost = 10;
  LayerContactMatrix matrix;
  matrix.ignoredPairs = {{kZone, kGhost}};
  physics().setContactMatrix(&matrix);
  sphere("Zone", {0, 0, 0}, 1.0f, true, kZone);
  SphereCollider& hero = sphere("Hero", {0, 0, 0}, 0.5f, false, kGhost);
  EXPECT_THAT(step(), IsEmpty());

  hero.entity().setLayer(kPlayer);
  EXPECT_THAT(step(), ElementsAre("Zone enter Hero", "Hero enter Zone"));
  hero.entity().setLayer(kGhost);
  // The pair still overlaps, but its layers are ignored again, and that ends the contact with a
  // normal exit.
  EXPECT_THAT(step(), ElementsAre("Zone exit Hero", "Hero exit Zone"));

  matrix.ignoredPairs.clear();
  // The matrix is handed over again after the edit, so the test does not lean on a bare change to
  // ignoredPairs being noticed.
  physics().setContactMatrix(&matrix);
  EXPECT_THAT(step(), ElementsAre("Zone enter Hero", "Hero enter Zone"))
      << "a new matrix counts from the next step";
  // The contact is already under way and layer 40 keeps it going, so there is neither an exit nor
  // a second enter.
  hero.entity().setLayer(40);
  EXPECT_THAT(step(), IsEmpty()) << "a layer outside 0 to 31 interacts with every layer";
  std::vector<Collider*> found;
  // A query mask has 32 bits, one for each layer from 0 to 31, so even kAllLayers has no bit for
  // layer 40.
  physics().overlapSphere({0, 0, 0}, 0.1f, kAllLayers, found);
  ASSERT_EQ(found.size(), 1u) << "but no query mask names it";
  EXPECT_EQ(found.front()->entity().name(), "Zone");
}

}  // namespace
}  // namespace engine::physics_test
