// An agent on an entity kept across a world load walks on in the next world, on that world's
// mesh, without waiting for a disable and enable.
#include <gtest/gtest.h>

#include <cmath>

#include "../support/runtime_fixture.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/core/math.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/navigation/navigation_world.hpp"
#include "test_island.hpp"

namespace engine {
namespace {

using test_support::TestIsland;

using test_support::kMeshSlack;
using test_support::kStep;

class KeptAgentTest : public test_support::RuntimeFixture {
 protected:
  KeptAgentTest() {
    defineWorld("Walled", [this](World& w) {
      test_support::buildTestIsland(w);
      Entity& walker = w.createEntity("Walker");
      walker.transform().setLocalPosition(TestIsland::kWest);
      walker.keepAcrossLoads();
      agent = &walker.addComponent<NavMeshAgent>();
    });
    defineWorld("Open", [](World& w) { test_support::buildTestIsland(w, false); });
    load("Walled");
  }

  glm::vec3 position() const { return agent->transform().position(); }
  static bool aroundTheWall(const NavPath& path) {
    for (const glm::vec3& corner : path.corners) {
      if (std::abs(corner.z) >= TestIsland::kWallHalfLength) return true;
    }
    return false;
  }

  NavMeshAgent* agent = nullptr;
};

TEST_F(KeptAgentTest, WalksOnInTheNextWorldAlongAPathOnItsMesh) {
  ASSERT_TRUE(agent->setDestination(TestIsland::kEast));
  ASSERT_TRUE(aroundTheWall(agent->path()));
  frames(5, kStep);
  runtime.loadWorld("Open");
  frames(1, kStep);  // the swap, at the end of the frame
  ASSERT_EQ(&agent->world(), runtime.world());

  const glm::vec3 before = position();
  frames(1, kStep);
  EXPECT_GT(math::distance(position(), before), 0.0f) << "it moves without being re-enabled";
  EXPECT_TRUE(agent->pathComplete());
  EXPECT_FALSE(aroundTheWall(agent->path())) << "planned again where there is no wall";
  EXPECT_TRUE(world().system<NavigationWorld>().report().ready);

  for (int i = 0; i < 600 && agent->remainingDistance() > 0.0f; ++i) frames(1, kStep);
  EXPECT_LE(math::distance(position(), TestIsland::kEast), kMeshSlack);

  // Once in, it leaves the next world's navigation when switched off, like any of its own.
  agent->setEnabled(false);
  agent->setDestination(TestIsland::kWest);
  const glm::vec3 parked = position();
  frames(10, kStep);
  EXPECT_EQ(position(), parked);
}

}  // namespace
}  // namespace engine
