#pragma once
// The test programs' check that no test leaves a static event subscribed. Static events outlive
// every test's fixtures and worlds, so a handler left behind points at freed objects and would be
// called by whichever test raises the event next.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace static_event_check {

// A static event under watch: its name, and how to count and drop its handlers.
struct WatchedEvent {
  std::string name;
  std::function<std::size_t()> handlers;
  std::function<void()> clear;
};

// The watch list of forEach(visit), which calls visit(name, event) for every event to watch.
template <class ForEach>
std::vector<WatchedEvent> watch(ForEach&& forEach) {
  std::vector<WatchedEvent> events;
  forEach([&](std::string_view name, auto& event) {
    events.push_back(
        {std::string(name), [&event] { return event.size(); }, [&event] { event.clear(); }});
  });
  return events;
}

struct LeftSubscribed {
  std::string event;
  std::size_t handlers = 0;
  bool operator==(const LeftSubscribed&) const = default;
};

// The watched events that still have handlers, in watch order. Their handlers are dropped, so the
// next test starts clean whatever this one left.
std::vector<LeftSubscribed> takeLeftSubscribed(const std::vector<WatchedEvent>& events);

// Runs the program's tests like gtest_main does; a test that leaves a watched event subscribed
// fails, naming the event and how many handlers it left.
int runAllTests(int argc, char** argv, std::vector<WatchedEvent> events);

}  // namespace static_event_check
