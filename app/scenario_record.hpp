#pragma once
// What a scenario keeps of its run's trace. Not the lines themselves: a run traces about 180 unit
// state lines a game second, and a scenario may run for hours. Before the first step the runner
// names every count its expectations will ask for (the "hub", "analytics", "report" and "saved"
// expectations, also those inside "until"); each traced line then adds to the counts it matches
// and is dropped, and only the last line of each watched name stays, to say what was seen when an
// expectation fails. The record's size depends on the scenario's expectations, not on how long
// it runs.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/codec.hpp"

namespace island {

// Whether `actual` matches `expected`: every member an object names matches (other members are
// ignored), numbers match by value, arrays and other values match exactly.
bool matchesJson(const engine::Json& actual, const engine::Json& expected);

class ScenarioRecord {
 public:
  // Starts counting the lines that a count expectation matches; other steps are ignored.
  void watch(const engine::Json& expectation);
  void add(const engine::Json& line);
  // Forgets what was seen ("clearRecord"); the watches stay.
  void clear();

  // The lines that the expectation matched since the last clear; empty when it is not watched.
  std::optional<int> count(const engine::Json& expectation) const;
  // The last line of the expectation's kind and name since the last clear, or null.
  const engine::Json* lastOfName(const engine::Json& expectation) const;

  // What is kept: one count for each watch, one line for each watched name that was seen.
  std::size_t size() const;
  std::size_t linesSeen() const { return linesSeen_; }

 private:
  struct Watch {
    engine::Json wanted;  // the content the lines must match; null: any line of the name
    int count = 0;
  };
  struct Name {
    std::vector<Watch> watches;
    engine::Json last;
  };
  using Key = std::pair<std::string, std::string>;  // the line's "t" and its name

  static std::optional<Key> keyOf(const engine::Json& expectation);
  const Watch* find(const engine::Json& expectation) const;

  std::map<Key, Name> names_;
  std::size_t linesSeen_ = 0;
};

}  // namespace island
