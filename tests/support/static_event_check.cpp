#include "static_event_check.hpp"

#include <utility>

namespace static_event_check {

namespace {

class LeakListener : public testing::EmptyTestEventListener {
 public:
  explicit LeakListener(std::vector<WatchedEvent> events) : events_(std::move(events)) {}

  // Listeners hear the end of a test in reverse order, so this runs before the result printer
  // and the failure is counted against the test that leaked.
  void OnTestEnd(const testing::TestInfo& test) override {
    for (const LeftSubscribed& left : takeLeftSubscribed(events_)) {
      ADD_FAILURE() << test.test_suite_name() << "." << test.name() << " left " << left.event
                    << " subscribed with " << left.handlers << " handler(s)";
    }
  }

 private:
  std::vector<WatchedEvent> events_;
};

}  // namespace

std::vector<LeftSubscribed> takeLeftSubscribed(const std::vector<WatchedEvent>& events) {
  std::vector<LeftSubscribed> left;
  for (const WatchedEvent& event : events) {
    const std::size_t handlers = event.handlers();
    if (handlers == 0) continue;
    left.push_back({event.name, handlers});
    event.clear();
  }
  return left;
}

int runAllTests(int argc, char** argv, std::vector<WatchedEvent> events) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new LeakListener(std::move(events)));
  return RUN_ALL_TESTS();
}

}  // namespace static_event_check
