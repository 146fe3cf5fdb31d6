/*
 * Checks the component that stands between a unit's code and its animator. In one direction,
 * setters on the relay reach the animator's parameters, whether the animator was added before or
 * after the relay, and do nothing when there is none. In the other, methods called by name raise
 * the relay's start and end events. The fixture starts a world with one bare entity, and each test
 * adds the components it needs in its own order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../support/unit_world.hpp"
#include "engine/animation/animator.hpp"
#include "engine/content/component_type_maker.hpp"
#include "game/units/animation_event.hpp"

namespace {

using engine::AnimatorParameter;
using engine::AnimatorParameterType;

// The order matters, because the relay is asked for parameters by index: "attack" is 1. Speed
// starts at 1.0, so the 1.5 set later can only come from the setter.
void addParameters(engine::Animator& animator) {
  animator.addParameter(AnimatorParameter{"run", AnimatorParameterType::boolean, 0.0f});
  animator.addParameter(AnimatorParameter{"attack", AnimatorParameterType::trigger, 0.0f});
  animator.addParameter(AnimatorParameter{"speed", AnimatorParameterType::floating, 1.0f});
}

// Counts each event apart, so a clip method that raised the wrong event, or both, would show.
struct ClipListener {
  int starts = 0;
  int ends = 0;
  void OnStart() { ++starts; }
  void OnEnd() { ++ends; }
};

class UnitAnimationEventTest : public unit_test_support::UnitWorldTest {
 protected:
  // Adds no components, which leaves the order of relay and animator to the test.
  engine::Entity& startModel() {
    startWorld([this](engine::World& world) { model = &world.createEntity("Model"); });
    return *model;
  }

  engine::Entity* model = nullptr;
};

// Whether the state machine was there when the relay was created, or came later.
class UnitAnimationParameterTest : public UnitAnimationEventTest,
                                   public ::testing::WithParamInterface<bool> {};

// Both components and the parameters are in place before the frame runs, so the two orders differ
// only in what the relay could find at the moment it was added.
TEST_P(UnitAnimationParameterTest, SettersReachTheStateMachineOnTheEntity) {
  const bool animatorFirst = GetParam();
  engine::Entity& entity = startModel();
  engine::Animator* animator = nullptr;
  if (animatorFirst) animator = &entity.addComponent<engine::Animator>();
  auto& relay = entity.addComponent<BaseUnitComponent::AnimationEvent>();
  if (!animatorFirst) animator = &entity.addComponent<engine::Animator>();
  addParameters(*animator);
  frames(1);

  relay.SetBool("run", true);
  relay.SetTrigger("attack");
  relay.SetFloatSpeed("speed", 1.5f);

  EXPECT_TRUE(animator->getBool("run"));
  EXPECT_TRUE(animator->triggerSet("attack"));
  EXPECT_FLOAT_EQ(animator->getFloat("speed"), 1.5f);
  ASSERT_EQ(relay.parametrCount(), 3u);
  ASSERT_NE(relay.AnimatorControllerParametr(1), nullptr);
  EXPECT_EQ(relay.AnimatorControllerParametr(1)->name, "attack");
  // Valid indices are 0 to 2; one past the end gives null instead of failing.
  EXPECT_EQ(relay.AnimatorControllerParametr(3), nullptr);
}

INSTANTIATE_TEST_SUITE_P(AddOrder, UnitAnimationParameterTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "AnimatorBeforeRelay" : "AnimatorAddedLater";
                         });

// No animator is ever added, so the count is 0 and even index 0 gives null.
TEST_F(UnitAnimationEventTest, WithoutAStateMachineSettersDoNothing) {
  auto& relay = startModel().addComponent<BaseUnitComponent::AnimationEvent>();

  relay.SetBool("run", true);
  relay.SetTrigger("attack");
  EXPECT_EQ(relay.parametrCount(), 0u);
  EXPECT_EQ(relay.AnimatorControllerParametr(0), nullptr);
}

// `listed` is whether the method can be called by name, and the counts are how often each event is
// raised by that one call.
struct ClipEventCase {
  const char* method;
  bool listed;
  int starts;
  int ends;
};

// GoogleTest finds this by its name and argument type, and prints the method's name in place of
// the struct's raw bytes.
void PrintTo(const ClipEventCase& c, std::ostream* os) {
  *os << c.method;
}

class UnitAnimationClipEventTest : public UnitAnimationEventTest,
                                   public ::testing::WithParamInterface<ClipEventCase> {};

TEST_P(UnitAnimationClipEventTest, ClipEventsAreCalledByName) {
  const ClipEventCase& c = GetParam();
  // Held as a plain Component because the call by name goes through the component's type
  // information. The cast below is needed only to reach the events.
  engine::Component& relay = startModel().addComponent<BaseUnitComponent::AnimationEvent>();
  auto& events = static_cast<BaseUnitComponent::AnimationEvent&>(relay);
  ClipListener listener;
  events.onStartAnimation.subscribe(&listener, &ClipListener::OnStart);
  events.onEndAnimation.subscribe(&listener, &ClipListener::OnEnd);

  // SetTrigger is a real method of the relay but not one that can be called by name, so invoke
  // returns false and raises neither event.
  EXPECT_EQ(relay.type().invoke(relay, c.method), c.listed);

  EXPECT_EQ(listener.starts, c.starts);
  EXPECT_EQ(listener.ends, c.ends);
  // The listener is a local and goes away before the world does, so the relay must not be left
  // holding a pointer to it.
  events.onStartAnimation.unsubscribe(&listener, &ClipListener::OnStart);
  events.onEndAnimation.unsubscribe(&listener, &ClipListener::OnEnd);
}

INSTANTIATE_TEST_SUITE_P(Methods, UnitAnimationClipEventTest,
                         ::testing::Values(ClipEventCase{"StartAnimation", true, 1, 0},
                                           ClipEventCase{"EndAnimation", true, 0, 1},
                                           ClipEventCase{"SetTrigger", false, 0, 0}),
                         [](const ::testing::TestParamInfo<ClipEventCase>& info) {
                           return std::string(info.param.method);
                         });

}  // namespace
