// Rare crystals: the jump out of the pool, the float and spin, the pickup per colour, and the
// location's record of crystals already taken.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.hpp"
#include "game/economy/rare_crystal_visual.hpp"
#include "game/world/location_data.hpp"
#include "treasure_world.hpp"

namespace {

using treasure_test_support::TreasureWorldTest;

class RareCrystalTest : public TreasureWorldTest {
 protected:
  RareCrystalMain* placed(const char* path) {
    return world().findEntity(path)->getComponent<RareCrystalMain>();
  }
  RareCrystalMove* moveOf(RareCrystalMain* crystal) {
    return crystal->GetComponentFromItem<RareCrystalMove>();
  }
  engine::Transform& modelOf(RareCrystalMain* crystal) {
    return crystal->GetComponentFromItem<RareCrystalVisual>()->transform();
  }
  // A crystal the pool has handed out and taken back once, so the next take reuses it.
  RareCrystalMain* parkedOnce(TypeRareCrystal colour) {
    PoolGameResource& pool = *pools->poolGameResource();
    RareCrystalMain* first = pool.GetRareCrystal(colour, glm::vec3(1.0f, 0.0f, 0.0f));
    RareCrystalMain* second = pool.GetRareCrystal(colour, glm::vec3(1.0f, 0.0f, 0.0f));
    frames(1);
    pool.PutRareCrystal(first);  // the first give-back of a colour opens its queue
    pool.PutRareCrystal(second);
    frames(1);
    return second;
  }
};

// A crystal handed out jumps from where it stands along the arc, never faster than its jump
// speed on the unscaled clock (also while the game is stopped), lands exactly on the point and
// rests; a fresh copy and a reused one alike.
TEST_F(RareCrystalTest, AHandedOutCrystalJumpsAlongItsArcAndRestsWhereItLands) {
  ASSERT_TRUE(start());
  RareCrystalMain* reused = parkedOnce(TypeRareCrystal::red);
  ASSERT_NE(reused, nullptr);
  for (const bool fresh : {true, false}) {
    SCOPED_TRACE(fresh ? "fresh copy" : "reused");
    const glm::vec3 from(2.0f, 0.0f, fresh ? 3.0f : -3.0f);
    const glm::vec3 to = from + glm::vec3(4.0f, 0.0f, 1.0f);
    runtime().time().setTimeScale(0.0f);
    RareCrystalMain* crystal = pools->poolGameResource()->GetRareCrystal(
        fresh ? TypeRareCrystal::blue : TypeRareCrystal::red, to);
    ASSERT_NE(crystal, nullptr);
    EXPECT_EQ(crystal == reused, !fresh);
    crystal->transform().setPosition(from);  // the path is drawn at the end of the frame
    EXPECT_EQ(moveOf(crystal)->jumpDestination(), to);

    const float step = 8.0f * kFrame;  // the records' speedForward
    float highest = from.y;
    glm::vec3 last = from;
    int frame = 0;
    bool moved = false;
    for (; frame < 200 && !(moved && crystal->typeState() == TypeState::idle); ++frame) {
      frames(1);
      moved = moved || crystal->typeState() == TypeState::move;
      const glm::vec3 now = crystal->transform().position();
      EXPECT_LE(glm::distance(now, last), step + 1e-4f) << "frame " << frame;
      highest = std::max(highest, now.y);
      last = now;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(crystal->typeState(), TypeState::idle);
    EXPECT_GT(frame, 2) << "it flew";
    EXPECT_LT(glm::distance(crystal->transform().position(), to), 1e-4f);
    float arcTop = from.y;
    for (const glm::vec3& p : Calculate::Jump{}.SearhPathToTarget(from, to, 10.0f, 1.5f)) {
      arcTop = std::max(arcTop, p.y);
    }
    EXPECT_GT(arcTop, from.y + 1.0f);
    EXPECT_NEAR(highest, arcTop, 0.05f) << "it follows the arc, not the straight line";
    EXPECT_EQ(moveOf(crystal)->jumpDestination(), glm::vec3(0.0f));
    runtime().time().setTimeScale(1.0f);
  }
}

// The model floats between 0.5 and levitaionHeight - 0.3 above the root (turning a step past
// each), and spins about its forward axis at its drawn speed; both on the unscaled clock.
TEST_F(RareCrystalTest, TheModelFloatsInItsBandAndSpinsAtItsDrawnSpeed) {
  ASSERT_TRUE(start());
  RareCrystalMain* crystal = placed("Loose");
  RareCrystalMove* move = moveOf(crystal);
  engine::Transform& model = modelOf(crystal);
  EXPECT_GE(move->levitationSpeed(), 0.1f);
  EXPECT_LE(move->levitationSpeed(), 1.5f);
  EXPECT_GE(move->rotateSpeed(), 1.0f);
  EXPECT_LE(move->rotateSpeed(), 120.0f);
  runtime().time().setTimeScale(0.0f);

  const float fraction = move->levitationSpeed() * kFrame;
  float top = 0.0f;
  float bottomAfterTop = 10.0f;
  int turnsDown = 0;
  int turnsUp = 0;
  float previous = model.localPosition().y;
  bool rising = true;
  for (int i = 0; i < 4000; ++i) {
    frames(1);
    const float y = model.localPosition().y;
    if (rising && y < previous) {
      ++turnsDown;
      EXPECT_GT(previous, 1.2f) << "turns down only above levitaionHeight - 0.3";
    }
    if (!rising && y > previous) {
      ++turnsUp;
      EXPECT_LE(previous, 0.5f) << "turns up only at 0.5 or below";
    }
    if (y != previous) rising = y > previous;
    top = std::max(top, y);
    if (turnsDown > 0) bottomAfterTop = std::min(bottomAfterTop, y);
    previous = y;
    EXPECT_FLOAT_EQ(model.localPosition().x, 0.0f);
  }
  EXPECT_GE(turnsDown, 2);
  EXPECT_GE(turnsUp, 1);
  EXPECT_LT(top, 1.5f) << "never reaches the upper point itself";
  EXPECT_GT(bottomAfterTop, 0.5f * (1.0f - fraction) - 1e-4f) << "one step past 0.5 at most";

  const glm::quat before = model.localRotation();
  frames(1);
  const glm::quat turn = glm::inverse(before) * model.localRotation();
  EXPECT_NEAR(glm::degrees(glm::angle(turn)), move->rotateSpeed() * kFrame, 1e-2f);
  const glm::vec3 axis = glm::axis(turn);
  EXPECT_NEAR(std::abs(axis.z), 1.0f, 1e-3f) << "about the forward axis";
}

// Walking into a crystal adds exactly one of its colour and nothing of the others, saves the
// tally and bursts a crystal effect where it stood; a tally saved below 0 counts from 0.
TEST_F(RareCrystalTest, APickupCountsOneOfItsOwnColour) {
  const struct {
    TypeRareCrystal colour;
    int saved;  // the colour's tally on file before the run
    int expected;
  } cases[] = {
      {TypeRareCrystal::blue, 2, 3},
      {TypeRareCrystal::yellow, 0, 1},
      {TypeRareCrystal::red, -4, 1},
      {TypeRareCrystal::orange, 7, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(ToName(c.colour)));
    for (TypeRareCrystal other : {TypeRareCrystal::blue, TypeRareCrystal::yellow,
                                  TypeRareCrystal::red, TypeRareCrystal::orange}) {
      writeSave(std::string(ToName(other)),
                R"({"typeofRareCrystal":)" + std::to_string(static_cast<int>(other)) +
                    R"(,"amount":)" + std::to_string(other == c.colour ? c.saved : 5) + "}");
    }
    ASSERT_TRUE(start());
    const glm::vec3 where(-10.0f, 0.0f, 20.0f);
    RareCrystalMain* crystal = pools->poolGameResource()->GetRareCrystal(c.colour, where);
    ASSERT_NE(crystal, nullptr);
    crystal->transform().setPosition(where);
    frames(4);
    visit(where);
    for (TypeRareCrystal other : {TypeRareCrystal::blue, TypeRareCrystal::yellow,
                                  TypeRareCrystal::red, TypeRareCrystal::orange}) {
      EXPECT_EQ(purse->rareCristalCount(other), other == c.colour ? c.expected : 5)
          << ToName(other);
    }
    EXPECT_EQ(SaveDataManagar::Load<GameResourceManager::RareCrystalData>(ToName(c.colour)).amount,
              c.expected);
    const std::vector<Particle*> bursts = shown(TypeParticle::rareCrystal);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_LT(glm::distance(bursts[0]->transform().position(), where), 1e-4f);
    visit(where);
    EXPECT_EQ(purse->rareCristalCount(c.colour), c.expected) << "it is gone: once only";
  }
}

// A crystal of a location is recorded there when taken and stays hidden, pickup volume and all,
// on the next launch; saved indexes outside the list name nothing; a crystal placed without a
// location records nothing.
TEST_F(RareCrystalTest, ALocationKeepsItsTakenCrystalsAcrossLaunches) {
  writeSave("L",
            R"({"typeState":6,"enabled":false,"indexRareCrystals":[-1, 9],"indexPortals":[]})");
  ASSERT_TRUE(start());
  EXPECT_TRUE(active("L/Gem0/Visual"));
  EXPECT_TRUE(active("L/Gem1/Visual"));
  visit("L/Gem1");
  visit("Loose");
  EXPECT_EQ(purse->rareCristalCount(TypeRareCrystal::yellow), 1);
  EXPECT_EQ(purse->rareCristalCount(TypeRareCrystal::red), 1);
  EXPECT_EQ(SaveDataManagar::Load<Location::Data>("L").indexRareCrystals,
            (std::vector<int>{-1, 9, 1}));

  ASSERT_TRUE(start());
  EXPECT_TRUE(active("L/Gem0/Visual"));
  EXPECT_FALSE(active("L/Gem1/Visual"));
  visit("L/Gem1");
  EXPECT_EQ(purse->rareCristalCount(TypeRareCrystal::yellow), 1) << "a taken crystal stays taken";
  visit("L/Gem0");
  EXPECT_EQ(purse->rareCristalCount(TypeRareCrystal::blue), 1);
  EXPECT_EQ(SaveDataManagar::Load<Location::Data>("L").indexRareCrystals,
            (std::vector<int>{-1, 9, 1, 0}));
}

}  // namespace
