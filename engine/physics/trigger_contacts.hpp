#pragma once
// The bookkeeping of trigger contacts between steps: the pairs that overlapped last step, compared
// with the pairs found in this one, give the exits and enters to call. Both lists are complete
// before the first callback runs, so a callback that deactivates something changes nothing about
// who is called in this step.
#include <cstdint>
#include <vector>

namespace engine {

class Collider;

class TriggerContacts {
 public:
  // Starts gathering this step's overlapping pairs.
  void begin();
  void add(Collider& a, Collider& b);
  // Compares with the previous step, then calls exits and enters.
  void finish();
  // Drops every pair of a collider leaving the physics world: it will see no exit.
  void forget(const Collider& collider);
  void clear();

  std::size_t pairCount() const { return previous_.size(); }

 private:
  struct Pair {
    Collider* first;  // the lower creation id
    Collider* second;
    std::uint64_t firstId;
    std::uint64_t secondId;
  };
  static bool before(const Pair& a, const Pair& b);
  static bool same(const Pair& a, const Pair& b);
  enum class Kind { enter, exit };
  static void dispatch(const std::vector<Pair>& pairs, Kind kind);

  std::vector<Pair> previous_;  // sorted; after finish(), the pairs overlapping now
  std::vector<Pair> current_;
  std::vector<Pair> enters_;
  std::vector<Pair> exits_;
};

}  // namespace engine
