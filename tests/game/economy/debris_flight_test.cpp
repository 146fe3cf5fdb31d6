/*
 * Drives pooled debris pieces through whole flights, frame by frame, and checks where they travel,
 * when they go back to their pool and what they keep between uses. Each test takes a piece with
 * launch, lets time pass, and reads the piece's position and whether its entity is still active;
 * an inactive entity means the flight is over. Tests read pieces after landing, which works only
 * because SetUp has already used up the one wood piece that is destroyed on return.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../pools/pool_world.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace {

using pool_test_support::PoolWorldTest;

class DebrisFlightTest : public PoolWorldTest {
 protected:
  // The first wood piece given back is destroyed; afterwards landed pieces stay to be seen.
  void SetUp() override {
    PoolWorldTest::SetUp();
    gui().PutDebris(gui().GetDebris(TypeDebris::wood, {}, {}, false));
    frames(1);
  }

  // Launched the way the launchers do: taken, then placed where the flight starts.
  DebrisMain* launch(const glm::vec3& from, const glm::vec3& jumpTo, const glm::vec3& end,
                     bool isBezier, TypeDebris kind = TypeDebris::wood) {
    DebrisMain* piece = gui().GetDebris(kind, jumpTo, end, isBezier);
    if (piece != nullptr) piece->transform().setPosition(from);
    return piece;
  }

  // Frames until the piece is back in its pool; the farthest x it reached on the way.
  float flyHome(DebrisMain& piece, int maxFrames, glm::vec3& lastSeen) {
    float farthestX = piece.transform().position().x;
    // The position is read before each frame, so lastSeen ends as the place of the piece just
    // before the frame that returned it. A flight that never ends stops at maxFrames with the
    // piece still active.
    for (int i = 0; i < maxFrames && piece.entity().activeSelf(); ++i) {
      lastSeen = piece.transform().position();
      farthestX = std::max(farthestX, lastSeen.x);
      frames(1);
    }
    return farthestX;
  }
};

TEST_F(DebrisFlightTest, JumpFlightArcsToTheJumpPointThenHomesOnTheEndPoint) {
  DebrisMain* piece = launch({0, 0, 0}, {3, 0, 0}, {3, 0, 4}, false);
  ASSERT_NE(piece, nullptr);
  seconds(0.3f);
  EXPECT_GT(piece->transform().position().y, 0.1f) << "the path climbs first";
  EXPECT_EQ(piece->typeState(), TypeState::move);
  glm::vec3 last{};
  flyHome(*piece, 600, last);
  EXPECT_FALSE(piece->entity().activeSelf());
  // The last position seen is one frame old, so the bound is 0.5 plus a sixtieth of 14, about 0.73
  // units.
  EXPECT_LE(glm::distance(last, glm::vec3(3, 0, 4)), 0.5f + 14.0f / 60.0f);
}

TEST_F(DebrisFlightTest, EndPointNearTheJumpPointReturnsRightAfterThePath) {
  // The end point is only 0.3 past the jump point, so no homing follows: the last x stays at 2.0
  // instead of moving towards 2.3.
  DebrisMain* piece = launch({0, 0, 0}, {2, 0, 0}, {2.3f, 0, 0}, false);
  ASSERT_NE(piece, nullptr);
  glm::vec3 last{};
  flyHome(*piece, 600, last);
  EXPECT_FALSE(piece->entity().activeSelf());
  EXPECT_NEAR(last.x, 2.0f, 1e-4f) << "it stopped on the path's last point";
}

TEST_F(DebrisFlightTest, DirectArcIgnoresTheJumpPoint) {
  // The jump point lies 100 units off along x, so a flight that used it would far exceed the 0.01
  // allowed below.
  DebrisMain* piece = launch({0, 0, 0}, {100, 0, 0}, {0, 0, 3}, true);
  ASSERT_NE(piece, nullptr);
  glm::vec3 last{};
  const float farthestX = flyHome(*piece, 600, last);
  EXPECT_FALSE(piece->entity().activeSelf());
  EXPECT_LT(farthestX, 0.01f);
  EXPECT_NEAR(last.z, 3.0f, 0.5f);
}

TEST_F(DebrisFlightTest, StoppedTimeHoldsAWaitingPieceButNotAFlyingOne) {
  DebrisMain* waiting = launch({0, 0, 0}, {6, 0, 0}, {6, 0, 0}, false);
  ASSERT_NE(waiting, nullptr);
  time().setTimeScale(0.0f);
  seconds(0.5f);
  EXPECT_EQ(waiting->transform().position(), glm::vec3(0.0f)) << "still in its 0.1 s wait";

  time().setTimeScale(1.0f);
  // 0.15 s outlasts the 0.1 s wait, so the piece is already flying when time stops again.
  seconds(0.15f);
  const glm::vec3 before = waiting->transform().position();
  time().setTimeScale(0.0f);
  seconds(0.1f);
  EXPECT_GT(glm::distance(waiting->transform().position(), before), 0.5f)
      << "past its wait it flies on unscaled time";
}

TEST_F(DebrisFlightTest, ModelIsMadeOnceAndKeptAcrossUses) {
  DebrisMain* piece = launch({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, false);
  ASSERT_NE(piece, nullptr);
  frames(1);
  const engine::Entity& spawn = *piece->entity().child(0);
  ASSERT_EQ(spawn.childCount(), 1u);
  EXPECT_NE(spawn.child(0)->getComponent<engine::MeshRenderer>(), nullptr);
  seconds(0.5f);  // lands at once: its end point is where it starts
  ASSERT_FALSE(piece->entity().activeSelf());
  DebrisMain* again = launch({1, 0, 0}, {1, 0, 0}, {1, 0, 0}, false);
  // Getting the same piece back proves reuse; without it the child count below would say nothing
  // about a second use.
  ASSERT_EQ(again, piece);
  frames(2);
  EXPECT_EQ(spawn.childCount(), 1u);
}

TEST_F(DebrisFlightTest, SpinAxisIsOneDrawForAllThreeAxes) {
  DebrisMain* piece = launch({0, 0, 0}, {5, 0, 0}, {5, 0, 0}, false);
  ASSERT_NE(piece, nullptr);
  const glm::vec3 axis = piece->GetComponentFromItem<DebrisMove>()->directionRotate();
  EXPECT_EQ(axis.x, axis.y);
  EXPECT_EQ(axis.y, axis.z);
  EXPECT_LE(std::abs(axis.x), 1.0f);
}

}  // namespace
