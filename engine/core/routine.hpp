/*
 * Lets a coroutine state what it is waiting for and then suspend, leaving the decision to resume
 * it to whoever holds its handle. Each co_await turns a wait type into a WaitRequest, which the
 * awaiter moves into the promise, where the resumer can read it. Routine owns the coroutine frame
 * until release hands it over.
 */
#pragma once
// Timed routines: coroutines returned by component methods and run by the world's scheduler.
//
//   engine::Routine Blink() {
//     co_await engine::WaitSeconds{0.2f};          // game time, frozen at time scale 0
//     co_await engine::WaitUnscaledSeconds{0.2f};  // real time
//     co_await engine::NextFrame{};
//     co_await engine::EndOfFrame{};
//     co_await engine::WaitUntil{[this] { return ready; }};
//   }
//   handle = startRoutine(Blink());   // runs at once up to the first wait
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/routine_frames.hpp"

namespace engine {

enum class WaitKind : std::uint8_t { none, seconds, unscaledSeconds, nextFrame, endOfFrame, until };

struct WaitRequest {
  WaitKind kind = WaitKind::none;
  float seconds = 0.0f;
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    // An exception that escapes the body is kept here instead of leaving resume, so whoever
    // resumes the routine must look here for it.
    std::exception_ptr error;

    static void* operator new(std::size_t size) { return routine_frames::allocate(size); }
    // The sized form is needed because routine_frames::release picks the free list from the size.
    static void operator delete(void* frame, std::size_t size) noexcept {
      routine_frames::release(frame, size);
    }

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // Creating a routine runs none of its body; the first resume does.
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Staying suspended at the end keeps the frame, and with it error, readable until destroy is
    // called.
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // The caller takes over the frame and must destroy it; this Routine is left empty.
  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

namespace detail {
template <class Wait>
struct WaitAwaiter {
  WaitRequest request;
  // Even a wait of zero seconds suspends, so control returns to the resumer.
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitSeconds {
  float seconds;
  auto operator co_await() const {
    return detail::WaitAwaiter<WaitSeconds>{{WaitKind::seconds, seconds, {}}};
  }
};

struct WaitUnscaledSeconds {
  float seconds;
  auto operator co_await() const {
    return detail::WaitAwaiter<WaitUnscaledSeconds>{{WaitKind::unscaledSeconds, seconds, {}}};
  }
};

struct NextFrame {
  auto operator co_await() const {
    return detail::WaitAwaiter<NextFrame>{{WaitKind::nextFrame, 0.0f, {}}};
  }
};

struct EndOfFrame {
  auto operator co_await() const {
    return detail::WaitAwaiter<EndOfFrame>{{WaitKind::endOfFrame, 0.0f, {}}};
  }
};

struct WaitUntil {
  std::function<bool()> condition;
  auto operator co_await() const {
    // The condition is copied, so whatever it captures by pointer must outlive the wait.
    return detail::WaitAwaiter<WaitUntil>{{WaitKind::until, 0.0f, condition}};
  }
};

// Names one started routine; stale handles are harmless.
struct RoutineHandle {
  // Zero means no routine.
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
