// What a camera's frame draws of the mesh renderers: everything in view at its current place,
// nothing outside it, and world matrices worked out again only for what moved since.
#include "frontend/render/mesh_gatherer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/component_type_maker.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_state.hpp"

namespace frontend {
namespace {

// Gives all meshes the same id, so everything drawn lands in one batch and comes out in the order
// it was added. The count tells how many lookups a frame made.
class CountingMeshIds final : public MeshIds {
 public:
  std::uint32_t idFor(const MeshKey&) override {
    ++asked;
    return 0;
  }
  int asked = 0;
};

// A camera at the origin looking along +z, seeing 1 to 100 units; a rock ahead in view, a post
// on a cart ahead (one renderer on the cart, one on the post above it) and a rock behind.
class Glade {
 public:
  // The order of these calls is the order in which the tests expect the positions. The post is
  // placed relative to the cart, so it stands at (-2, 2, 20) in the world.
  Glade() {
    rock = &place("Rock", {0, 0, 10});
    cart = &place("Cart", {-2, 0, 20});
    post = &place("Post", {0, 2, 0}, &cart->entity());
    behind = &place("Behind", {0, 0, -10});
    world.start();
  }

  // The position is local to the parent, or to the world when there is none. It may also be called
  // after the world has started, as the deep chain test does.
  engine::MeshRenderer& place(const char* name, glm::vec3 at, engine::Entity* parent = nullptr) {
    engine::Entity& entity = world.createEntity(name, parent);
    entity.transform().setLocalPosition(at);
    return entity.addComponent<engine::MeshRenderer>();
  }

  // One frame's gather; the positions drawn (to the millimetre, as turns leave float noise), in
  // the renderers' order within the one batch.
  std::vector<glm::vec3> gather() {
    // Clearing both first makes the counts and instances those of this frame alone.
    stats.reset();
    batcher.clear();
    gatherMeshes(world.system<engine::RenderState>(), frustum, toggles, meshes, batcher, stats);
    batcher.build();
    std::vector<glm::vec3> drawn;
    for (const InstanceData& instance : batcher.instances()) {
      // Rounding to a thousandth lets the tests compare positions exactly even after a rotation.
      drawn.push_back(glm::round(glm::vec3(instance.model[3]) * 1000.0f) / 1000.0f);
    }
    return drawn;
  }

  // Must stay above the world, which is built from it: members are constructed in the order they
  // are declared.
  engine::Time time;
  engine::World world{time, "Glade"};
  Frustum frustum{glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 1.0f, 100.0f) *
                  glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0))};
  RenderToggles toggles;
  CountingMeshIds meshes;
  InstanceBatcher batcher;
  FrameStats stats;
  engine::MeshRenderer* rock = nullptr;
  engine::MeshRenderer* cart = nullptr;
  engine::MeshRenderer* post = nullptr;
  engine::MeshRenderer* behind = nullptr;
};

using Drawn = std::vector<glm::vec3>;

TEST(MeshGathererTest, DrawsWhatIsInViewAndRebuildsNothingOnASteadyFrame) {
  Glade glade;
  EXPECT_EQ(glade.gather(), (Drawn{{0, 0, 10}, {-2, 0, 20}, {-2, 2, 20}}));
  // Four, although three are drawn: the rock behind also needs its place in the world before it
  // can be found out of view.
  EXPECT_EQ(glade.stats.placementsRebuilt, 4) << "the first frame works every placement out";
  EXPECT_EQ(glade.stats.meshesCulled, 1);
  EXPECT_EQ(glade.meshes.asked, 3) << "a mesh is looked up only for what is drawn";

  EXPECT_EQ(glade.gather(), (Drawn{{0, 0, 10}, {-2, 0, 20}, {-2, 2, 20}}));
  // Nothing moved, so the stored placements are reused, yet culling still runs and skips the same
  // rock.
  EXPECT_EQ(glade.stats.placementsRebuilt, 0);
  EXPECT_EQ(glade.stats.meshesCulled, 1);
}

// One change to the settled scene, with the number of placements the next frame must rebuild and
// the positions it must draw, in order.
struct ChangeCase {
  const char* name;
  std::function<void(Glade&)> change;
  int rebuilt;
  Drawn drawn;
};

// Found by GoogleTest through the argument's type; failures then print the case's name instead of
// its raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.name;
}

class MeshGathererChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(MeshGathererChangeTest, RebuildsWhatChangedAndDrawsItWhereItIsNow) {
  const ChangeCase& c = GetParam();
  Glade glade;
  // Settles the scene first, so that the count after the change holds only what the change caused.
  glade.gather();
  c.change(glade);
  EXPECT_EQ(glade.gather(), c.drawn);
  EXPECT_EQ(glade.stats.placementsRebuilt, c.rebuilt);
  // A further gather must draw the same without rebuilding, which shows that the new placement was
  // stored and its change mark cleared.
  EXPECT_EQ(glade.gather(), c.drawn) << "and keeps it there";
  EXPECT_EQ(glade.stats.placementsRebuilt, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MeshGathererChangeTest,
    ::testing::Values(
        ChangeCase{"MovedRenderer",
                   [](Glade& g) {
                     g.rock->entity().transform().setLocalPosition({1, 0, 12});
                   },
                   1,
                   {{1, 0, 12}, {-2, 0, 20}, {-2, 2, 20}}},
        ChangeCase{"MovedParentTakesItsChild",
                   [](Glade& g) {
                     // Two rebuilds for one move, as the post hangs on the cart: (3,0,20) plus its
                     // local (0,2,0) gives (3,2,20).
                     g.cart->entity().transform().setLocalPosition({3, 0, 20});
                   },
                   2,
                   {{0, 0, 10}, {3, 0, 20}, {3, 2, 20}}},
        ChangeCase{"TurnedParentSwingsItsChild",
                   [](Glade& g) {
                     // A quarter turn about z takes the post's local (0,2,0) to (-2,0,0), so it
                     // swings from (-2,2,20) to (-4,0,20) while the cart stays in place.
                     g.cart->entity().transform().setLocalEulerAngles({0, 0, 90});
                   },
                   2,
                   {{0, 0, 10}, {-2, 0, 20}, {-4, 0, 20}}},
        ChangeCase{"ReParentedKeepingItsLocalPlace",
                   [](Glade& g) {
                     // With false the local position is kept and the world one changes: (0,2,0) on
                     // the rock at (0,0,10) becomes (0,2,10). Neither the rock nor the cart moved,
                     // so only the post is rebuilt.
                     g.post->entity().transform().setParent(&g.rock->entity().transform(), false);
                   },
                   1,
                   {{0, 0, 10}, {-2, 0, 20}, {0, 2, 10}}},
        ChangeCase{"MovedIntoView",
                   [](Glade& g) {
                     // Drawn last because it was placed last, not because of its distance.
                     g.behind->entity().transform().setLocalPosition({0, 0, 30});
                   },
                   1,
                   {{0, 0, 10}, {-2, 0, 20}, {-2, 2, 20}, {0, 0, 30}}},
        ChangeCase{"MovedOutOfView",
                   [](Glade& g) {
                     // Its placement is still rebuilt once, since the culling has to see the new
                     // position.
                     g.rock->entity().transform().setLocalPosition({0, 0, -30});
                   },
                   1,
                   {{-2, 0, 20}, {-2, 2, 20}}},
        // The bounds grow with the size: a rock 8 units behind the camera reaches into its view.
        ChangeCase{"GrownIntoView",
                   [](Glade& g) { g.behind->setSize(glm::vec3(24.0f)); },
                   1,
                   {{0, 0, 10}, {-2, 0, 20}, {-2, 2, 20}, {0, 0, -10}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshGathererTest, ARendererDeeperThanTheTrackedChainStillFollowsItsParents) {
  Glade glade;
  engine::Entity* top = &glade.world.createEntity("Top");
  engine::Entity* at = top;
  // Each new link becomes the parent of the next, so with the top the lamp ends up below 13
  // ancestors.
  for (int i = 0; i < 12; ++i) at = &glade.world.createEntity("Link", at);
  engine::MeshRenderer& lamp = glade.place("Lamp", {0, 0, 40}, at);
  // The lamp was placed last, so it is the last position drawn.
  EXPECT_EQ(glade.gather().back(), glm::vec3(0, 0, 40));
  // Only the far end of the chain moves. Nothing nearer to the lamp changes, so its stored
  // placement would go stale if the gatherer looked just at the closest parents.
  top->transform().setLocalPosition({5, 0, 0});
  EXPECT_EQ(glade.gather().back(), glm::vec3(5, 0, 40));
  EXPECT_EQ(lamp.placement().centre, glm::vec3(5, 0, 40));
}

}  // namespace
}  // namespace frontend
