#include "engine/core/event.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Writes "<name>.<method>(<value>)" to a shared log, so one log shows who was called in what order.
struct Recorder {
  Calls* calls;
  std::string name;

  void a(int value) { calls->push_back(name + ".a(" + std::to_string(value) + ")"); }
  void b(int value) { calls->push_back(name + ".b(" + std::to_string(value) + ")"); }
};

class EventTest : public ::testing::Test {
 protected:
  Calls raise(int value) {
    calls.clear();
    event.raise(value);
    return calls;
  }

  Calls calls;
  engine::Event<int> event;
  Recorder first{&calls, "first"};
  Recorder second{&calls, "second"};
};

TEST_F(EventTest, RaiseCallsHandlersInSubscriptionOrderWithTheArgument) {
  event.subscribe(&second, &Recorder::a);
  event.subscribe(&first, &Recorder::b);

  EXPECT_EQ(raise(7), (Calls{"second.a(7)", "first.b(7)"}));
}

TEST_F(EventTest, RaisingAnEmptyEventDoesNothing) {
  EXPECT_TRUE(event.empty());
  EXPECT_EQ(raise(1), Calls{});

  event.subscribe(&first, &Recorder::a);
  event.unsubscribe(&first, &Recorder::a);
  EXPECT_TRUE(event.empty());
  EXPECT_EQ(raise(2), Calls{});
}

// A handler is the pair (object, method): sharing only one half makes another handler.
TEST_F(EventTest, UnsubscribeMatchesBothObjectAndMethod) {
  event.subscribe(&first, &Recorder::a);
  event.subscribe(&first, &Recorder::b);
  event.subscribe(&second, &Recorder::a);

  event.unsubscribe(&first, &Recorder::a);

  EXPECT_EQ(raise(1), (Calls{"first.b(1)", "second.a(1)"}));
}

TEST_F(EventTest, DuplicateSubscriptionIsCalledTwice) {
  event.subscribe(&first, &Recorder::a);
  event.subscribe(&first, &Recorder::a);

  EXPECT_EQ(raise(3), (Calls{"first.a(3)", "first.a(3)"}));
  EXPECT_EQ(event.size(), 2u);
}

// A, B, A: removing the first A would leave B, A; removing the last leaves A, B.
TEST_F(EventTest, UnsubscribeRemovesTheLastEqualHandler) {
  event.subscribe(&first, &Recorder::a);
  event.subscribe(&second, &Recorder::a);
  event.subscribe(&first, &Recorder::a);

  event.unsubscribe(&first, &Recorder::a);

  EXPECT_EQ(raise(1), (Calls{"first.a(1)", "second.a(1)"}));
}

TEST_F(EventTest, UnsubscribingAnAbsentHandlerChangesNothing) {
  event.unsubscribe(&first, &Recorder::a);  // on an empty event
  EXPECT_TRUE(event.empty());

  event.subscribe(&first, &Recorder::a);
  event.subscribe(&second, &Recorder::b);
  event.unsubscribe(&second, &Recorder::a);
  event.unsubscribe(&first, &Recorder::b);

  EXPECT_EQ(event.size(), 2u);
  EXPECT_EQ(raise(4), (Calls{"first.a(4)", "second.b(4)"}));
}

// Handlers that change the event they are called from.
struct Editor {
  engine::Event<int>* event;
  Recorder* target;
  Calls* calls;

  void subscribeTarget(int) {
    calls->push_back("subscribe");
    event->subscribe(target, &Recorder::a);
  }
  void unsubscribeTarget(int) {
    calls->push_back("unsubscribe");
    event->unsubscribe(target, &Recorder::a);
  }
};

TEST_F(EventTest, HandlerSubscribedDuringARaiseIsCalledFromTheNextRaise) {
  Editor editor{&event, &second, &calls};
  event.subscribe(&editor, &Editor::subscribeTarget);

  EXPECT_EQ(raise(1), Calls{"subscribe"});
  event.unsubscribe(&editor, &Editor::subscribeTarget);
  EXPECT_EQ(raise(2), Calls{"second.a(2)"});
}

TEST_F(EventTest, HandlerUnsubscribedDuringARaiseIsStillCalledInThatRaise) {
  Editor editor{&event, &second, &calls};
  event.subscribe(&editor, &Editor::unsubscribeTarget);
  event.subscribe(&second, &Recorder::a);

  EXPECT_EQ(raise(1), (Calls{"unsubscribe", "second.a(1)"}));
  EXPECT_EQ(raise(2), Calls{"unsubscribe"});
}

struct Thrower {
  void fail(int) { throw std::runtime_error("handler failed"); }
};

TEST_F(EventTest, ExceptionStopsTheRaiseAndReachesTheRaiser) {
  Thrower thrower;
  event.subscribe(&first, &Recorder::a);
  event.subscribe(&thrower, &Thrower::fail);
  event.subscribe(&second, &Recorder::a);

  EXPECT_THROW(event.raise(5), std::runtime_error);
  EXPECT_EQ(calls, Calls{"first.a(5)"});

  // The list survives the aborted raise.
  event.unsubscribe(&thrower, &Thrower::fail);
  EXPECT_EQ(raise(6), (Calls{"first.a(6)", "second.a(6)"}));
}

// Raises the event again from inside its own handler, down to 0, and takes `second` off the list
// from the innermost call.
struct Reentrant {
  engine::Event<int>* event;
  Recorder* removed;
  Calls* calls;

  void onValue(int value) {
    calls->push_back("reentrant(" + std::to_string(value) + ")");
    if (value > 0) {
      event->raise(value - 1);
    } else {
      event->unsubscribe(removed, &Recorder::a);
    }
  }
};

TEST_F(EventTest, HandlerMayRaiseTheSameEventAgain) {
  Reentrant reentrant{&event, &second, &calls};
  event.subscribe(&reentrant, &Reentrant::onValue);
  event.subscribe(&second, &Recorder::a);

  // Every raise already under way keeps its own list, so `second` is still called by all three.
  EXPECT_EQ(raise(2), (Calls{"reentrant(2)", "reentrant(1)", "reentrant(0)", "second.a(0)",
                             "second.a(1)", "second.a(2)"}));
  EXPECT_EQ(event.size(), 1u);
  EXPECT_EQ(raise(0), Calls{"reentrant(0)"});
}

}  // namespace
