#pragma once
// A first-in-first-out queue on one ring buffer that only grows. Once it has held its largest
// count, pushing and popping allocate nothing; a deque used as a queue keeps freeing and
// allocating blocks as it moves through them.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class FifoQueue {
 public:
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }

  // The oldest item; the queue must not be empty.
  T& front() { return slots_[head_]; }

  void push(T item) {
    if (size_ == slots_.size()) grow();
    slots_[(head_ + size_) % slots_.size()] = std::move(item);
    ++size_;
  }

  // Drops the oldest item; the queue must not be empty. Its slot is reset, so what the item
  // holds is released now rather than when the slot is reused.
  void pop() {
    slots_[head_] = T{};
    head_ = (head_ + 1) % slots_.size();
    --size_;
  }

  void clear() {
    while (!empty()) pop();
    head_ = 0;
  }

 private:
  static constexpr std::size_t kFirstCapacity = 16;

  void grow() {
    std::vector<T> larger(std::max(kFirstCapacity, slots_.size() * 2));
    for (std::size_t i = 0; i < size_; ++i) {
      larger[i] = std::move(slots_[(head_ + i) % slots_.size()]);
    }
    slots_ = std::move(larger);
    head_ = 0;
  }

  std::vector<T> slots_;
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

}  // namespace engine
