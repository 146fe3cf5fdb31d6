/*
 * Drives the camera through its event-requested flights frame by frame and checks when it moves,
 * what it announces and where it comes to rest. A test builds a fresh world with startCamera,
 * raises an event to ask for a flight, and steps the world with frames or fly. The hub journal
 * records the camera's announcements together with its position at that moment, and it is cleared
 * before a return flight so that its lines belong to one leg. The last test needs no world and
 * checks the points of the box path directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "camera_world.hpp"
#include "engine/core/math.hpp"

namespace {

using camera_test_support::CameraWorldTest;
using Lines = std::vector<std::string>;

// Must equal the default camera placement of the fixture. With the hero starting at the origin it
// is also the follow offset, so a hero at x = -5 puts a following camera at (-5, 13, -9).
constexpr glm::vec3 kStart{0, 13, -9};
constexpr glm::vec3 kSite{20, 13, -9};

using camera_test_support::expectNear;

class CameraMovesTest : public CameraWorldTest {
 protected:
  // What fly saw of the camera's first movement. If the camera never moved, firstMovingFrame stays
  // empty and firstStep stays 0, so test the optional before reading it.
  struct Flight {
    std::optional<int> firstMovingFrame;  // counted from the request, which comes between frames
    float firstStep = 0.0f;
  };

  // Runs frames one by one until `done` holds (or the limit), noting when the camera first moved.
  Flight fly(int limit, const std::function<bool()>& done) {
    Flight flight;
    // The condition is tested before each frame, so the run ends right after the frame that made
    // it true, and a condition that already holds runs no frame at all.
    for (int frame = 1; frame <= limit && !done(); ++frame) {
      const glm::vec3 before = cameraPosition();
      frames(1);
      const float step = engine::math::distance(before, cameraPosition());
      // Only the first moving frame is kept, because its step shows the full flight speed, while
      // the last step of a flight may be cut short by the goal.
      if (!flight.firstMovingFrame && step > 0.0f) {
        flight.firstMovingFrame = frame;
        flight.firstStep = step;
      }
    }
    return flight;
  }
  bool said(const std::string& line) const {
    return std::find(hub.lines.begin(), hub.lines.end(), line) != hub.lines.end();
  }
  long count(const std::string& line) const {
    return std::count(hub.lines.begin(), hub.lines.end(), line);
  }
};

// Frames of 0.12 s. A flight waits on game time (so a slowed game waits longer and a stopped one
// for ever) and then flies on the unscaled clock at its full speed; the way back does the same.
TEST_F(CameraMovesTest, FlightsRideUnscaledTimeWhileTheirWaitsUseGameTime) {
  // One direction of a flight: the event that asks for it, its wait in seconds of game time, and
  // its speed in units per second of unscaled time.
  struct Leg {
    std::function<void()> raise;
    float wait;
    float speed;
    Lines lines;  // what the hub hears by the end of the leg
  };
  // A flight out to the site and its return under one time scale. The scales differ between cases
  // so that a wait on the wrong clock would show up as a wrong frame number.
  struct Case {
    const char* name;
    float timeScale;
    Leg there;
    Leg back;
  };
  const Case cases[] = {
      {"start building",
       0.5f,
       {[] { EventManager::OnStartBuilding.raise(kSite, true, TypeShop::accumulateTree); },
        0.5f,
        8.0f,
        {"control off", "help accumulateTree"}},
       {[] { EventManager::OnStartBuilding.raise(glm::vec3(0.0f), false, TypeShop::Nothing); },
        0.5f,
        10.0f,
        {"control on"}}},
      {"end building",
       0.25f,
       {[] { EventManager::OnEndBuilding.raise(kSite, true, TypeShop::outfit); },
        0.5f,
        8.0f,
        {"control off", "shop outfit first"}},
       {[] { EventManager::OnEndBuilding.raise(glm::vec3(0.0f), false, TypeShop::outfit); },
        0.5f,
        10.0f,
        {"control on"}}},
      {"tutorial accumulate",
       1.0f,
       {[] { EventManager::OnTutorAccumulate.raise(kSite, true, TypeShop::accumulateCrystal); },
        0.5f,
        8.0f,
        {"control off", "shadow accumulateCrystal"}},
       {[] {
          EventManager::OnTutorAccumulate.raise(glm::vec3(0.0f), false,
                                                TypeShop::accumulateCrystal);
        },
        0.5f,
        10.0f,
        {"control on"}}},
      {"location",
       0.5f,
       {[] { EventManager::OnLocationEngening.raise(kSite, true); },
        0.0f,
        15.0f,
        {"control off", "camera arrived"}},
       {[] { EventManager::OnLocationEngening.raise(glm::vec3(0.0f), false); },
        1.0f,
        20.0f,
        {"control on"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before startCamera, which already runs one frame of this length. The time scale has to
    // follow it, because startCamera replaces the runtime that holds the scale.
    frameSeconds = 0.12f;
    startCamera();
    setTimeScale(c.timeScale);
    // Game seconds that pass in one frame. At scale 0.5 this is 0.06, so a wait of 0.5 takes
    // ceil(8.33) = 9 frames and the camera first moves in frame 1 + 9 = 10. A wait of 0 gives
    // frame 1.
    const float gameFrame = frameSeconds * c.timeScale;
    // The request waits for the end of its first frame, then for `wait` of game time.
    auto expectedFirstMove = [&](float wait) { return 1 + int(std::ceil(wait / gameFrame)); };

    c.there.raise();
    // Stops on the number of lines, not their text, so a wrong line fails the comparison below
    // instead of using up all 400 frames.
    Flight there = fly(400, [&] { return hub.lines.size() == c.there.lines.size(); });
    ASSERT_TRUE(there.firstMovingFrame);
    EXPECT_EQ(*there.firstMovingFrame, expectedFirstMove(c.there.wait));
    // The step uses the unscaled frame: 8 units a second for 0.12 s is 0.96 units, whatever the
    // time scale.
    EXPECT_NEAR(there.firstStep, c.there.speed * frameSeconds, 1e-4f);
    EXPECT_EQ(hub.lines, c.there.lines);
    expectNear(cameraPosition(), kSite, "at the site");

    // Moving the hero while the camera is parked does two jobs: it shows that following is off,
    // and it separates the place the return flight aims for from the place following will choose
    // afterwards.
    hero->transform().setPosition({-5, 0, 0});
    frames(3);
    expectNear(cameraPosition(), kSite, "parked: not following the hero");

    hub.clear();
    c.back.raise();
    Flight back = fly(400, [&] { return hub.lines == c.back.lines; });
    ASSERT_TRUE(back.firstMovingFrame);
    EXPECT_EQ(*back.firstMovingFrame, expectedFirstMove(c.back.wait));
    EXPECT_NEAR(back.firstStep, c.back.speed * frameSeconds, 1e-4f);
    EXPECT_EQ(hub.lines, c.back.lines);
    // The position comes from the journal because following resumes within the same frame. By the
    // time fly returns, the camera has already left kStart for the hero's new place.
    expectNear(hub.where.back(), kStart, "back where following left it");
    expectNear(cameraPosition(), glm::vec3(-5, 13, -9), "following the hero again");
  }
}

// With the scale at 0 the wait never runs out, so all 50 frames pass without movement. The one
// line heard shows that control is taken away at the request, before the wait.
TEST_F(CameraMovesTest, StoppedGameTimeHoldsAFlightInItsWait) {
  startCamera();
  setTimeScale(0.0f);
  EventManager::OnStartBuilding.raise(kSite, true, TypeShop::exchangeTree);
  const Flight flight = fly(50, [] { return false; });
  EXPECT_FALSE(flight.firstMovingFrame);
  EXPECT_EQ(hub.lines, Lines{"control off"});
}

// Which requests are refused while which flight runs; a kick that does start suspends following
// but lets the flight arrive.
TEST_F(CameraMovesTest, RequestsAreRefusedOnlyByTheFlightsThatExcludeThem) {
  // The second request is raised while the first flight runs. A refused one leaves no trace in the
  // lines, while an accepted building request adds its own "control off", which is why that line
  // appears twice in the case with two building flights.
  struct Case {
    const char* name;
    std::function<void()> first;
    std::function<void()> second;
    bool kickStarts;
    Lines lines;
    // Where the camera must rest; only the box move overrides it, since its path stops before the
    // goal.
    glm::vec3 end = kSite;
  };
  const glm::vec3 control{10, 20, -9};
  // The control point serves as both inner points of the cubic. At t = 29/30 the camera is at
  // about (19.03, 13.68, -9), roughly 1.2 units from the site.
  const glm::vec3 boxEnd = engine::math::bezier(kStart, control, control, kSite, 29.0f / 30.0f);
  const Case cases[] = {
      {"second start building ignored",
       [] { EventManager::OnStartBuilding.raise(kSite, true, TypeShop::outfit); },
       [] { EventManager::OnStartBuilding.raise(kSite, true, TypeShop::weapon); },
       false,
       {"control off", "help outfit"}},
      {"end building beside start building",
       [] { EventManager::OnStartBuilding.raise(kSite, true, TypeShop::outfit); },
       [] { EventManager::OnEndBuilding.raise(kSite, true, TypeShop::weapon); },
       false,
       {"control off", "control off", "help outfit", "shop weapon first"}},
      {"second location ignored",
       [] { EventManager::OnLocationEngening.raise(kSite, true); },
       [] { EventManager::OnLocationEngening.raise(glm::vec3(0.0f), false); },
       false,
       {"control off", "camera arrived"}},
      {"box refused during a location move",
       [] { EventManager::OnLocationEngening.raise(kSite, true); },
       [control] { EventManager::OnBox.raise(kStart, control, true); },
       false,
       {"control off", "camera arrived"}},
      {"kick refused during a box move",
       [control] { EventManager::OnBox.raise(kSite, control, true); },
       [] { EventManager::OnPlayerTakeDamage.raise(); },
       false,
       {"control off", "camera arrived"},
       boxEnd},
      {"kick refused during a location move",
       [] { EventManager::OnLocationEngening.raise(kSite, true); },
       [] { EventManager::OnPlayerTakeDamage.raise(); },
       false,
       {"control off", "camera arrived"}},
      {"kick during a building move",
       [] { EventManager::OnStartBuilding.raise(kSite, true, TypeShop::outfit); },
       [] { EventManager::OnPlayerTakeDamage.raise(); },
       true,
       {"control off", "help outfit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startCamera();
    c.first();
    frames(6);  // past the first wait: flying
    c.second();
    // Checked before another frame runs, so a kick has to be accepted or refused during the raise
    // itself.
    EXPECT_EQ(move->isTakeDamage(), c.kickStarts);
    // Ten seconds at the default frame of 0.1 s, enough for the flights and any kick to finish, so
    // the flag must be down again and the camera at rest.
    frames(100);
    EXPECT_EQ(hub.lines, c.lines);
    EXPECT_FALSE(move->isTakeDamage());
    expectNear(cameraPosition(), c.end, "arrived");
  }
}

// Deactivation ends the running flights; their kinds must not stay refused after it.
TEST_F(CameraMovesTest, AFlightCutShortByDeactivationDoesNotRefuseTheNextOne) {
  startCamera();
  EventManager::OnStartBuilding.raise(kSite, true, TypeShop::outfit);
  // 0.8 s is more than the 0.5 s wait, so the flight is already under way when it is cut short.
  frames(8);
  move->entity().setActive(false);
  move->entity().setActive(true);
  // Drops the first request's "control off". If the building flight still counted as running, the
  // second request would be ignored and the journal would stay empty.
  hub.clear();
  EventManager::OnStartBuilding.raise(kSite, true, TypeShop::weapon);
  frames(60);
  EXPECT_EQ(hub.lines, (Lines{"control off", "help weapon"}));
  expectNear(cameraPosition(), kSite, "arrived");
}

// A box flight follows the curve over the control point and stops one thirtieth of it short of
// its goal; it stays parked until the return flight, which waits 2 s, and 0.5 s after arriving
// gives the control back.
TEST_F(CameraMovesTest, ABoxFlightParksUntilItsReturnAndEndsShortOfTheGoal) {
  startCamera();
  const glm::vec3 control{10, 20, -9};
  EventManager::OnBox.raise(kSite, control, true);
  frames(100);
  EXPECT_EQ(hub.lines, (Lines{"control off", "camera arrived"}));
  const glm::vec3 shortOfSite =
      engine::math::bezier(kStart, control, control, kSite, 29.0f / 30.0f);
  expectNear(cameraPosition(), shortOfSite, "the last path point");
  // Guards the check above: the distance is about 1.2 units, so stopping short cannot be mistaken
  // for rounding.
  EXPECT_GT(engine::math::distance(cameraPosition(), kSite), 0.1f);

  hero->transform().setPosition({-5, 0, 0});
  frames(5);
  expectNear(cameraPosition(), shortOfSite, "parked");

  hub.clear();
  // Game time at the request, from which the wait and the whole return are measured.
  const float asked = gameTime();
  EventManager::OnBox.raise(kSite, control, false);
  const glm::vec3 parked = cameraPosition();
  // Twenty frames of 0.1 s make up the wait. The small allowance keeps rounding in the summed time
  // from adding another frame, in which the camera may already be flying.
  while (gameTime() - asked < 2.0f - 1e-3f) {
    frames(1);
    expectNear(cameraPosition(), parked, "waiting 2 s");
  }
  while (hub.lines.empty() && gameTime() - asked < 10.0f) frames(1);
  EXPECT_EQ(hub.lines, Lines{"control on"});
  EXPECT_GE(gameTime() - asked, 2.5f) << "2 s, the flight, then 0.5 s";
  // The return curve starts from the parked position, not from the site, and bends over the same
  // control point.
  const glm::vec3 shortOfStart =
      engine::math::bezier(parked, control, control, kStart, 29.0f / 30.0f);
  expectNear(hub.where.back(), shortOfStart, "one step short of where following left it");
  expectNear(cameraPosition(), glm::vec3(-5, 13, -9), "following again");
}

// The number of points is smooth without its fraction, and zero or a negative value gives an empty
// path.
TEST(CameraBoxPath, PointsRunFromTheStartUpToButNotIncludingTheEnd) {
  struct Case {
    float smooth;
    std::size_t points;
  };
  const glm::vec3 start{0, 0, 0}, control{4, 8, 0}, end{8, 0, 4};
  const Case cases[] = {{30.0f, 30}, {2.5f, 2}, {1.0f, 1}, {0.0f, 0}, {-3.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("smooth " + std::to_string(c.smooth));
    const auto path = CameraMove::SearchPathToTargetBezier(start, control, end, c.smooth);
    ASSERT_EQ(path.size(), c.points);
    for (std::size_t i = 0; i < path.size(); ++i) {
      // The parameter is divided by smooth itself, not by the number of points: with 2.5 the two
      // points lie at t = 0 and t = 0.4. With 30 the last one lies at 29/30.
      const float t = static_cast<float>(i) / c.smooth;
      const float u = 1.0f - t;
      // Both inner control points are the one control point.
      const glm::vec3 expected = u * u * u * start + 3.0f * u * u * t * control +
                                 3.0f * u * t * t * control + t * t * t * end;
      expectNear(path[i], expected, "point " + std::to_string(i));
    }
  }
  const auto thirty = CameraMove::SearchPathToTargetBezier(start, control, end, 30.0f);
  expectNear(thirty.front(), start, "first point");
  EXPECT_GT(engine::math::distance(thirty.back(), end), 0.1f) << "the end is not a point";
}

}  // namespace
