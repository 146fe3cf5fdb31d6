// The pools' queue: first in, first out across the wrap of its ring and across growth, and what
// a popped item held is let go at once.
#include "engine/core/fifo_queue.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

// Pushes and pops in a pattern that wraps the ring several times and grows it while wrapped;
// the order must match a plain model.
TEST(FifoQueueTest, KeepsArrivalOrderThroughWrapsAndGrowth) {
  FifoQueue<int> queue;
  std::vector<int> model;
  std::size_t modelHead = 0;
  int next = 0;
  // (pushes, pops) per round: fill past the first capacity, drain part, refill while wrapped.
  const std::vector<std::pair<int, int>> rounds = {{10, 6}, {12, 0}, {20, 25}, {40, 11}, {0, 40}};
  for (const auto& [pushes, pops] : rounds) {
    for (int i = 0; i < pushes; ++i) {
      queue.push(next);
      model.push_back(next++);
    }
    for (int i = 0; i < pops; ++i) {
      ASSERT_FALSE(queue.empty());
      EXPECT_EQ(queue.front(), model[modelHead++]);
      queue.pop();
    }
    EXPECT_EQ(queue.size(), model.size() - modelHead);
  }
  EXPECT_TRUE(queue.empty());
}

TEST(FifoQueueTest, PoppingAndClearingReleaseWhatItemsHold) {
  FifoQueue<std::shared_ptr<int>> queue;
  auto first = std::make_shared<int>(1);
  auto second = std::make_shared<int>(2);
  queue.push(first);
  queue.push(second);
  queue.pop();
  EXPECT_EQ(first.use_count(), 1) << "the popped slot still holds the item";
  queue.clear();
  EXPECT_EQ(second.use_count(), 1);
  EXPECT_TRUE(queue.empty());
  queue.push(first);
  EXPECT_EQ(queue.front(), first) << "usable again after a clear";
}

}  // namespace
}  // namespace engine
