#pragma once
// Whether a component of one dynamic type is a T, remembered per target type. Entity lookups run
// every frame, and a failed dynamic_cast walks the class hierarchy comparing type names; a
// remembered answer is a few pointer compares.
//
// Main thread only, like every entity lookup.
#include <typeinfo>
#include <vector>

namespace engine {

class CastMemo {
 public:
  // The remembered answer for `target`, or null when there is none yet.
  const bool* find(const std::type_info& target) const {
    for (const Answer& answer : answers_) {
      if (answer.target == &target) return &answer.castable;
    }
    return nullptr;
  }
  void remember(const std::type_info& target, bool castable) const {
    answers_.push_back({&target, castable});
  }

 private:
  // Keyed by address: a type seen through two type_info objects just gets two entries.
  struct Answer {
    const std::type_info* target;
    bool castable;
  };
  mutable std::vector<Answer> answers_;
};

}  // namespace engine
