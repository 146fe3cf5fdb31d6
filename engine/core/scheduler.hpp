#pragma once
// Runs the routines and delayed calls of one world's components.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/routine.hpp"

namespace engine {

class Component;
class Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(&time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  RoutineHandle start(Component& owner, Routine routine);
  void stop(RoutineHandle handle);
  void stopAll(const Component& owner);
  bool running(RoutineHandle handle) const;
  std::size_t activeCount() const;

  void addDelayedCall(Component& owner, std::string method, float seconds);
  // The owner is being destroyed: its routines and delayed calls go too.
  void forget(const Component& owner);

  // After update: next-frame, timed and conditional waits, then due delayed calls.
  void resumeFrame();
  // After late update: end-of-frame waits.
  void resumeEndOfFrame();

  // Takes over what is still running in `previous`: after a world's teardown, the routines and
  // delayed calls of the entities kept across the load. Their handles stay valid, as numbering
  // goes on from `previous`; call it before anything starts here.
  void takeOver(Scheduler& previous);

 private:
  struct Slot {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle handle;
    WaitKind kind = WaitKind::none;
    double resumeAt = 0.0;
    std::uint64_t frame = 0;  // frame in which the current wait began
    bool running = false;
    bool stopped = false;
  };
  struct DelayedCall {
    Component* owner = nullptr;
    std::string method;
    double dueAt = 0.0;
    bool cancelled = false;
  };

  void step(std::size_t index);
  void finish(Slot& slot);
  // The one way a slot becomes stopped, so its owner's count of unstopped routines stays true.
  static void markStopped(Slot& slot);
  bool due(Slot& slot);
  void compact();

  const Time* time_;
  std::vector<Slot> slots_;
  std::vector<DelayedCall> delayed_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;  // > 0 while resuming; slots and calls are only erased at depth 0
};

}  // namespace engine
