#include "engine/core/routine_frames.hpp"

#include <array>
#include <new>

namespace engine::routine_frames {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are kept; larger ones are rare

struct FreeFrame {
  FreeFrame* next;
};

// Per thread, so that routines of a worker never contend with the game's. Frames cached here
// go back to the heap when the thread ends.
class Cache {
 public:
  ~Cache() {
    for (FreeFrame*& head : heads_) {
      while (head != nullptr) {
        FreeFrame* next = head->next;
        ::operator delete(static_cast<void*>(head));
        head = next;
      }
    }
  }

  void* take(std::size_t sizeClass) {
    FreeFrame* head = heads_[sizeClass];
    if (head == nullptr) return ::operator new((sizeClass + 1) * kGranule);
    heads_[sizeClass] = head->next;
    return head;
  }
  void give(void* frame, std::size_t sizeClass) noexcept {
    auto* node = static_cast<FreeFrame*>(frame);
    node->next = heads_[sizeClass];
    heads_[sizeClass] = node;
  }

 private:
  std::array<FreeFrame*, kClasses> heads_{};
};

thread_local Cache cache;

std::size_t sizeClassOf(std::size_t size) {
  return size == 0 ? 0 : (size - 1) / kGranule;
}

}  // namespace

void* allocate(std::size_t size) {
  const std::size_t sizeClass = sizeClassOf(size);
  if (sizeClass >= kClasses) return ::operator new(size);
  return cache.take(sizeClass);
}

void release(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = sizeClassOf(size);
  if (sizeClass >= kClasses) {
    ::operator delete(frame);
    return;
  }
  cache.give(frame, sizeClass);
}

}  // namespace engine::routine_frames
