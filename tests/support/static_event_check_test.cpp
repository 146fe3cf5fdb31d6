// The leak check itself. The listing is tested directly here; that a program's main fails a
// leaking test is shown by the StaticEventCheckProof tests, which are disabled because they are
// meant to fail and are run on their own by ctest (see expect_leak_reported.cmake).
#include "static_event_check.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/ui/floating_joystick.hpp"

namespace static_event_check {
void PrintTo(const LeftSubscribed& left, std::ostream* out) {
  *out << left.event << " with " << left.handlers;
}
}  // namespace static_event_check

namespace {

using static_event_check::LeftSubscribed;

struct Listener {
  int calls = 0;
  void onCount(int) { ++calls; }
  void onName(const std::string&) { ++calls; }
};

TEST(StaticEventCheckTest, ListsTheSubscribedEventsInWatchOrderAndDropsTheirHandlers) {
  engine::Event<> quiet;
  engine::Event<int> counted;
  engine::Event<const std::string&> named;
  Listener listener;
  named.subscribe(&listener, &Listener::onName);
  counted.subscribe(&listener, &Listener::onCount);
  counted.subscribe(&listener, &Listener::onCount);
  const auto events = static_event_check::watch([&](auto&& visit) {
    visit("quiet", quiet);
    visit("counted", counted);
    visit("named", named);
  });

  EXPECT_EQ(static_event_check::takeLeftSubscribed(events),
            (std::vector<LeftSubscribed>{{"counted", 2}, {"named", 1}}));

  counted.raise(1);
  named.raise("wood");
  EXPECT_EQ(listener.calls, 0);
  EXPECT_TRUE(static_event_check::takeLeftSubscribed(events).empty());
}

void tapped() {}

TEST(StaticEventCheckProof, DISABLED_LeavesTheTapSubscribed) {
  engine::FloatingJoystick::OnTap.subscribe(&tapped);
  engine::FloatingJoystick::OnTap.subscribe(&tapped);
}

TEST(StaticEventCheckProof, DISABLED_TheNextTestStartsClean) {
  EXPECT_TRUE(engine::FloatingJoystick::OnTap.empty());
}

}  // namespace
