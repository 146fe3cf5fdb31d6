// Agents walking the test island in game time: arrival and stopping distance, the way around the
// wall, time scale 0, direct placement, the enabled and stopped flags, turning and acceleration.
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/content/component_type_maker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../support/runtime_fixture.hpp"
#include "engine/core/math.hpp"
#include "engine/navigation/navigation_world.hpp"
#include "test_island.hpp"

namespace engine {
namespace {

using test_support::TestIsland;

using test_support::kMeshSlack;
using test_support::kStep;

// Puts one agent at the west point of the test island. The world's builder sets the agent pointer
// during load, so it is valid by the time a test body starts, and the world owns the component.
class NavMeshAgentTest : public test_support::RuntimeFixture {
 protected:
  NavMeshAgentTest() {
    defineWorld("Islands", [this](World& w) {
      test_support::buildTestIsland(w);
      Entity& walker = w.createEntity("Walker");
      walker.transform().setLocalPosition(TestIsland::kWest);
      agent = &walker.addComponent<NavMeshAgent>();
    });
    load("Islands");
  }

  glm::vec3 position() const { return agent->transform().position(); }
  // Advances by the fixed kStep, the same length the speed and acceleration bounds below are
  // computed from.
  void step(int count = 1) { frames(count, kStep); }
  // Steps until the agent stands still within its stopping distance; false after `seconds`.
  bool walkUntilArrived(float seconds = 30.0f) {
    // Counts game time, not real time, so the limit is a number of steps: seconds divided by
    // kStep.
    for (float t = 0.0f; t < seconds; t += kStep) {
      step();
      // Distance alone is not enough, as the agent may still be moving when it comes within range.
      // An agent without a path reports distance 0 and would pass as arrived, so callers first
      // make sure that a path exists.
      if (agent->remainingDistance() <= agent->stoppingDistance &&
          agent->velocity() == glm::vec3(0.0f)) {
        return true;
      }
    }
    return false;
  }

  NavMeshAgent* agent = nullptr;
};

// Takes the fixture from one base and the parameter from the other, so each distance runs in a
// freshly loaded world.
class StoppingDistanceTest : public NavMeshAgentTest,
                             public ::testing::WithParamInterface<float> {};

TEST_P(StoppingDistanceTest, ArrivesAroundTheWallAndStopsWithinStoppingDistance) {
  agent->stoppingDistance = GetParam();
  ASSERT_TRUE(agent->setDestination(TestIsland::kEast));
  EXPECT_TRUE(agent->pathComplete());
  ASSERT_TRUE(walkUntilArrived());

  const float left = math::distance(position(), TestIsland::kEast);
  // Checked from both sides: with a stopping distance of 2.5 the agent must end between 2.5 -
  // kMeshSlack and 2.5 + kMeshSlack from the target. For 0 the lower bound is negative and holds
  // by itself.
  EXPECT_LE(left, GetParam() + kMeshSlack);
  EXPECT_GE(left, GetParam() - kMeshSlack) << "it stops at the stopping distance, not before";
  const glm::vec3 stopped = position();
  step(20);
  EXPECT_EQ(position(), stopped);
  // Arriving does not clear the path or the destination; resetPath does that.
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->destination(), TestIsland::kEast);
}

INSTANTIATE_TEST_SUITE_P(Distances, StoppingDistanceTest, ::testing::Values(0.0f, 1.0f, 2.5f));

TEST_F(NavMeshAgentTest, WalksAroundTheWallNeverThroughIt) {
  agent->setDestination(TestIsland::kEast);
  // Starts above any distance the walk should give, so the first sample replaces it.
  float closest = 100.0f;
  // The step limit ends the loop if the agent gets stuck; the check after the loop then fails
  // instead of the test hanging.
  for (int i = 0; i < 400 && agent->remainingDistance() > 0.0f; ++i) {
    step();
    const glm::vec3 p = position();
    // How far the point lies outside the wall's rectangle on each axis, clamped to 0 within its
    // extent. Beside a face one term is 0; past a corner both count.
    const float dx = std::max(std::abs(p.x) - TestIsland::kWallHalfWidth, 0.0f);
    const float dz = std::max(std::abs(p.z) - TestIsland::kWallHalfLength, 0.0f);
    closest = std::min(closest, std::sqrt(dx * dx + dz * dz));
  }
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
  // The mesh is built from cells, so its edge may come up to one cell closer to the wall than the
  // agent's radius.
  EXPECT_GE(closest, NavMeshSettings{}.agentRadius - NavMeshSettings{}.cellSize);
}

TEST_F(NavMeshAgentTest, TimeScaleZeroFreezesItAndOneResumes) {
  agent->setDestination(TestIsland::kEast);
  step(10);
  const glm::vec3 paused = position();
  const glm::vec3 moving = agent->velocity();
  runtime.time().setTimeScale(0.0f);
  step(20);
  EXPECT_EQ(position(), paused);
  // A stopped agent reports zero velocity; a frozen one keeps its value and can resume from it.
  EXPECT_EQ(agent->velocity(), moving) << "frozen, not stopped";
  runtime.time().setTimeScale(1.0f);
  step();
  EXPECT_NE(position(), paused);
  EXPECT_TRUE(walkUntilArrived());
}

TEST_F(NavMeshAgentTest, ADirectPlacementSticksAndTheWalkGoesOnFromThere) {
  agent->setDestination(TestIsland::kEast);
  step(10);
  const glm::vec3 placed{-5.0f, 0.0f, -15.0f};
  agent->transform().setPosition(placed);
  step();
  // The agent may already walk within this step, so it can be off the placement by one step's
  // travel at full speed, plus a little for rounding.
  EXPECT_LE(math::distance(position(), placed), agent->speed * kStep + 1e-4f)
      << "moved on from the placement, not snapped back";
  EXPECT_LE(math::distance(agent->path().corners.front(), placed), kMeshSlack)
      << "planned again from there";
  ASSERT_TRUE(walkUntilArrived());
  EXPECT_LE(math::distance(position(), TestIsland::kEast), kMeshSlack);
}

TEST_F(NavMeshAgentTest, ADisabledAgentDoesNothingAndKeepsItsDestination) {
  agent->setDestination(TestIsland::kEast);
  step(10);
  agent->setEnabled(false);
  const glm::vec3 left = position();
  // Long enough that an agent still walking would clearly have moved.
  step(40);
  EXPECT_EQ(position(), left);
  // Disabling clears the velocity but not the destination, which is what lets the agent plan again
  // later.
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  EXPECT_EQ(agent->destination(), TestIsland::kEast);

  // Moved while off, it plans again from where it is put when it comes back.
  const glm::vec3 placed{-10.0f, 0.0f, 15.0f};
  agent->transform().setPosition(placed);
  agent->setEnabled(true);
  step();
  EXPECT_LE(math::distance(agent->path().corners.front(), placed), kMeshSlack);
  ASSERT_TRUE(walkUntilArrived());
  EXPECT_LE(math::distance(position(), TestIsland::kEast), kMeshSlack);
}

TEST_F(NavMeshAgentTest, StoppedItHoldsStillAndKeepsItsPath) {
  agent->setDestination(TestIsland::kEast);
  step(10);
  agent->isStopped = true;
  // The flag is a plain field that the agent reads when it updates, so one step passes before the
  // resting position is taken.
  step();
  const glm::vec3 held = position();
  step(20);
  EXPECT_EQ(position(), held);
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(agent->hasPath());
  agent->isStopped = false;
  EXPECT_TRUE(walkUntilArrived());
}

TEST_F(NavMeshAgentTest, TowardTheIsletItWalksToTheShoreAndReportsThePathIncomplete) {
  EXPECT_TRUE(agent->setDestination(TestIsland::kIslet)) << "a partial path is still walked";
  EXPECT_FALSE(agent->pathComplete());
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::partial);
  ASSERT_TRUE(walkUntilArrived());
  // The agent ends in the strip from x = 15 to 20, at the eastern side of the main island and
  // short of the islet.
  EXPECT_GT(position().x, 15.0f);
  EXPECT_LE(position().x, 20.0f);
}

TEST_F(NavMeshAgentTest, OffTheMeshThereIsNoPathAndItStays) {
  EXPECT_FALSE(agent->setDestination({0.0f, 0.0f, 100.0f}));
  EXPECT_FALSE(agent->hasPath());
  step(10);
  EXPECT_EQ(position(), TestIsland::kWest);
  // Without a path the remaining distance is 0, the same value as on arrival; hasPath tells the
  // two apart.
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavMeshAgentTest, ResetPathStopsItWhereItIs) {
  agent->setDestination(TestIsland::kEast);
  step(10);
  agent->resetPath();
  // Taken with no step in between, so coasting on after the reset would show up as a difference.
  const glm::vec3 here = position();
  step(10);
  EXPECT_EQ(position(), here);
  EXPECT_FALSE(agent->hasPath());
}

// The name becomes the suffix of the generated test's name, so it has to be unique and made of
// letters, digits or underscores.
struct TurnCase {
  const char* name;
  float angularSpeed;
  bool turns;
};

class AgentTurnTest : public NavMeshAgentTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(AgentTurnTest, TurnsTheEntityOnlyWithAnAngularSpeed) {
  // Faces -z while the destination lies along +z, so the agent has half a turn to make.
  const glm::quat facing = math::lookRotation({0.0f, 0.0f, -1.0f});
  agent->transform().setRotation(facing);
  agent->angularSpeed = GetParam().angularSpeed;
  agent->setDestination({-10.0f, 0.0f, 15.0f});  // straight along +z from the start
  // At 720 degrees per second the half turn takes 180 / 720 = 0.25 s, which has to fit into these
  // steps.
  step(20);
  if (GetParam().turns) {
    EXPECT_LT(math::angle(agent->transform().forward(), {0.0f, 0.0f, 1.0f}), 1.0f);
  } else {
    // Compared exactly: with an angular speed of 0 the rotation must not be touched at all.
    EXPECT_EQ(agent->transform().rotation(), facing);
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, AgentTurnTest,
                         ::testing::Values(TurnCase{"Zero", 0.0f, false},
                                           TurnCase{"Fast", 720.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshAgentTest, ReachesItsSpeedThroughItsAcceleration) {
  agent->acceleration = 10.0f;
  agent->speed = 3.0f;
  agent->setDestination({-10.0f, 0.0f, 15.0f});
  step();
  // Part of the first step may go into reaching the start snapped onto the mesh.
  EXPECT_GT(math::magnitude(agent->velocity()), 0.5f * 10.0f * kStep);
  // From rest, one step can add at most acceleration times kStep; the 1e-4 covers rounding.
  EXPECT_LE(math::magnitude(agent->velocity()), 10.0f * kStep + 1e-4f);
  step(10);
  // At an acceleration of 10, a speed of 3 is reached after 0.3 s, and from then on the speed must
  // hold rather than overshoot.
  EXPECT_NEAR(math::magnitude(agent->velocity()), 3.0f, 1e-3f);

  // Zero means no limit on acceleration, not an agent that cannot start: one step is enough for
  // full speed, even with the new destination lying the opposite way.
  agent->acceleration = 0.0f;
  agent->resetPath();
  agent->setDestination({-10.0f, 0.0f, -15.0f});
  step();
  EXPECT_NEAR(math::magnitude(agent->velocity()), 3.0f, 1e-3f) << "no acceleration: at once";
}

}  // namespace
}  // namespace engine
