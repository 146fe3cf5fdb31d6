// Whether a target is shaking: only a shake of that very object counts, from its delay until it
// ends, is rewound or is killed; punches and moves of it do not.
#include <gtest/gtest.h>

#include "engine/core/transform.hpp"
#include "tween_fixture.hpp"

namespace engine::tween_test {
namespace {

TEST_F(TweenFixture, AShakeOfTheTargetCountsFromItsDelayUntilItEnds) {
  tweens().punchRotation(box(), glm::vec3(10.0f), 1.0f);
  tweens().moveLocalTo(box(), {1.0f, 0.0f, 0.0f}, 1.0f);
  tweens().shakeRotation(other(), 1.0f, 10.0f);
  EXPECT_FALSE(tweens().shaking(box())) << "a punch, a move or another's shake";

  tweens().shakeRotation(box(), 0.5f, 10.0f).delay(0.25f);
  EXPECT_TRUE(tweens().shaking(box())) << "waiting out its delay";
  frames(2);
  EXPECT_TRUE(tweens().shaking(box()));
  frames(1);
  EXPECT_FALSE(tweens().shaking(box())) << "ended";
  EXPECT_FALSE(tweens().shaking(box().entity())) << "its entity is another object";
}

TEST_F(TweenFixture, ARewoundOrKilledShakeNoLongerCounts) {
  const TweenHandle kept = tweens().shakeRotation(box(), 1.0f, 10.0f).keepAfterCompletion();
  frames(1);
  tweens().rewind(kept);
  EXPECT_FALSE(tweens().shaking(box()));
  tweens().restart(kept);
  EXPECT_TRUE(tweens().shaking(box()));
  tweens().kill(kept);
  EXPECT_FALSE(tweens().shaking(box()));
}

}  // namespace
}  // namespace engine::tween_test
