// Control is taken from the player and given back through the hero's states: cut-scenes, the
// ship, the ladder and victory; and a revived hero returns to where this world started him.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "control_world.hpp"
#include "engine/core/transform.hpp"
#include "game/core/event_manager.hpp"

namespace {

using player_test_support::ControlWorldTest;
using player_test_support::HeroSetup;

class PlayerHandOverTest : public ControlWorldTest {};

// ladderBefore is written to the animator before the event; state, smokePlaying and ladder are
// what must hold after it.
struct HandOverCase {
  const char* name;
  // Held as a function so that the event is raised only once the case's hero exists and has been
  // prepared.
  std::function<void()> raise;
  TypeState state;
  bool smokePlaying;
  bool ladderBefore;
  bool ladder;
};

TEST_F(PlayerHandOverTest, HubEventsTakeAndGiveBackControlThroughTheStates) {
  const HandOverCase cases[] = {
      {"cut-scene starts", [] { EventManager::OnActiveControlInPlayer.raise(false); },
       TypeState::disable, false, false, false},
      {"cut-scene ends", [] { EventManager::OnActiveControlInPlayer.raise(true); },
       TypeState::Nothing, true, false, false},
      {"boarding a ship", [] { EventManager::OnShip.raise(true); }, TypeState::disable, false,
       false, false},
      {"climbing a ladder", [] { EventManager::OnLadder.raise(true); }, TypeState::disable, false,
       false, true},
      {"off the ladder", [] { EventManager::OnLadder.raise(false); }, TypeState::Nothing, true,
       true, false},
      // Victory leaves the smoke trail as it was.
      {"victory", [] { EventManager::OnVictory.raise(); }, TypeState::disable, true, false, false},
  };
  for (const HandOverCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh hero for each case, so no state, smoke or animator flag carries over from the case
    // before.
    startHero();
    // Start from the opposite side of the hand-over, with the death pose still set.
    if (c.state == TypeState::Nothing) {
      main->ChangeState(TypeState::disable);
    } else {
      // Started by hand so that a stop can be seen: boarding, climbing and the cut-scene must end
      // the smoke, while victory must leave it playing.
      smokeTrail->play();
    }
    // Set after ChangeState, so the preparation itself cannot overwrite the flags the event is
    // judged by.
    animator->setBool("Death", true);
    animator->setBool("Ladder", c.ladderBefore);
    c.raise();
    EXPECT_EQ(main->typeState(), c.state);
    EXPECT_EQ(smokeTrail->isPlaying(), c.smokePlaying);
    EXPECT_EQ(animator->getBool("Ladder"), c.ladder);
    EXPECT_EQ(animator->getBool("Death"), c.state != TypeState::Nothing)
        << "only a hand-back clears the death pose";
  }
}

TEST_F(PlayerHandOverTest, VictoryFiresItsTriggerAndTheStickNoLongerWalks) {
  startHero();
  EventManager::OnVictory.raise();
  EXPECT_TRUE(animator->triggerSet("Victory"));
  // The stick is held for two whole frames after the victory, so an unchanged position means the
  // input was ignored, not that no frame had run.
  push(0.0f, 1.0f);
  const glm::vec3 before = position();
  frames(2);
  EXPECT_EQ(position(), before);
  EXPECT_EQ(main->typeState(), TypeState::disable);
}

TEST_F(PlayerHandOverTest, AHiddenHeroIsNotHandedControl) {
  for (const bool isActive : {true, false}) {
    SCOPED_TRACE(isActive);
    startHero();
    // Idle is neither the state of a taken control (disable) nor that of a returned one (Nothing),
    // so either event getting through would show.
    main->ChangeState(TypeState::idle);
    main->ActiveVisual(false);
    EventManager::OnActiveControlInPlayer.raise(isActive);
    EXPECT_EQ(main->typeState(), TypeState::idle);
  }
}

// The ship and ladder carry the hero as a child; leaving one must detach him first, or the
// control given back would steer a hero still riding along.
TEST_F(PlayerHandOverTest, LeavingTheShipOrLadderDetachesTheHeroBeforeControlReturns) {
  // Both events with false mean leaving, and both must follow the same order: detach first, then
  // hand back.
  const std::function<void()> leave[] = {[] { EventManager::OnShip.raise(false); },
                                         [] { EventManager::OnLadder.raise(false); }};
  for (const auto& raise : leave) {
    startHero({.position = {11.0f, 0.0f, 0.0f}, .underShip = true});
    ASSERT_EQ(root->transform().parent(), &ship->transform());
    main->ChangeState(TypeState::disable);
    std::vector<engine::Transform*> parentWhenHandedBack;
    // Notes the hero's parent at the very moment the state Nothing is announced. Looking only
    // after the event would miss a hero who was detached too late.
    struct Probe {
      player_test_support::ControlHero* hero;
      std::vector<engine::Transform*>* seen;
      void OnState(TypeState state) {
        if (state == TypeState::Nothing) seen->push_back(hero->transform().parent());
      }
    } probe{main, &parentWhenHandedBack};
    // Subscribed after the change to disable, so only the changes caused by the event are seen.
    // The probe lives for one pass of the loop and must be unsubscribed before it goes.
    main->onState.subscribe(&probe, &Probe::OnState);
    raise();
    main->onState.unsubscribe(&probe, &Probe::OnState);
    // Control comes back exactly once; this also guards the index used next.
    ASSERT_EQ(parentWhenHandedBack.size(), 1u);
    EXPECT_EQ(parentWhenHandedBack[0], nullptr);
    EXPECT_EQ(position(), glm::vec3(11.0f, 0.0f, 0.0f)) << "detaching keeps the world place";

    // A hero who was still a child would be carried along by this move and leave x = 11.
    ship->transform().setPosition({20.0f, 0.0f, 0.0f});
    EXPECT_EQ(position(), glm::vec3(11.0f, 0.0f, 0.0f)) << "no longer rides the ship";
  }
}

// tutorialDone is both the condition given to the world and the expected reading of isTutorial,
// which is true once the tutorial is done.
struct RevivalCase {
  bool tutorialDone;
  bool placedAtStart;
};

TEST_F(PlayerHandOverTest, RevivalReturnsToTheStartPointOnlyOnceTheTutorialIsDone) {
  for (const RevivalCase c : {RevivalCase{true, true}, RevivalCase{false, false}}) {
    SCOPED_TRACE(c.tutorialDone);
    startHero({.position = {3.0f, 0.0f, -2.0f}, .yaw = 90.0f, .tutorialDone = c.tutorialDone});
    ASSERT_EQ(levelManager->data().isTutorial, c.tutorialDone);
    // Differs from the start point on all three axes, and the yaw of -30 differs from 90, so
    // staying and returning cannot be confused.
    const glm::vec3 elsewhere{-7.0f, 1.0f, 4.0f};
    root->transform().setPosition(elsewhere);
    root->transform().setRotation(engine::math::fromEuler({0.0f, -30.0f, 0.0f}));
    main->ChangeState(TypeState::revival);
    if (c.placedAtStart) {
      // The return is compared with a tolerance, while a hero who stays must keep his exact
      // position, as nothing should have written to it.
      EXPECT_LT(glm::length(position() - glm::vec3(3.0f, 0.0f, -2.0f)), 1e-4f);
      EXPECT_LT(offYaw(root->transform().rotation(), 90.0f), 0.05f);
    } else {
      EXPECT_EQ(position(), elsewhere);
      EXPECT_LT(offYaw(root->transform().rotation(), -30.0f), 0.05f);
    }
    // Being moved to the start point does not end the revival; the state stays until something
    // else changes it.
    EXPECT_EQ(main->typeState(), TypeState::revival);
  }
}

}  // namespace
