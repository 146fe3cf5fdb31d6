#pragma once
// What a scenario keeps of its run's trace. Not the lines themselves: a run traces about 180 unit
// state lines a game second, and a scenario may run for hours. Before the first step the runner
// names every count its expectations will ask for (the "hub", "analytics", "report" and "saved"
// expectations, also those inside "until"); each traced line then adds to the counts it matches
// and is dropped, and only the last line of each watched name stays, to say what was seen when an
// expectation fails. The record's size depends on the scenario's expectations, not on how long
// it runs. Sequence expectations ("sequence") are followed the same way: each keeps how far its
// steps have been seen in order, never the lines.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/codec.hpp"

namespace island {

// Whether `actual` matches `expected`: every member an object names matches (other members are
// ignored), numbers match by value (within `tolerance`, also inside arrays and objects), arrays
// and other values match exactly.
bool matchesJson(const engine::Json& actual, const engine::Json& expected, double tolerance = 0.0);

class ScenarioRecord {
 public:
  // Whether the expectation is of a kind the record counts ("hub", "analytics", "report",
  // "saved").
  static bool counts(const engine::Json& expectation);

  // Starts counting the lines that a count expectation matches, or following a sequence
  // expectation and the names of its steps; other steps are ignored.
  void watch(const engine::Json& expectation);
  void add(const engine::Json& line);
  // Forgets what was seen ("clearRecord"); the watches stay.
  void clear();

  // The lines that the expectation matched since the last clear; empty when it is not watched.
  std::optional<int> count(const engine::Json& expectation) const;
  // The last line of the expectation's kind and name since the last clear, or null.
  const engine::Json* lastOfName(const engine::Json& expectation) const;
  // How many steps of the sequence expectation were seen in order since the last clear (other
  // lines in between); empty when it is not watched.
  std::optional<std::size_t> sequenceProgress(const engine::Json& expectation) const;

  // What is kept: one count for each watch, one line for each watched name that was seen, one
  // position for each sequence.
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

  struct Step {
    Key key;
    engine::Json wanted;
  };
  struct Sequence {
    engine::Json expectation;  // as written, to find it again
    std::vector<Step> steps;
    std::size_t seen = 0;  // steps seen in order so far
  };

  static std::optional<Key> keyOf(const engine::Json& expectation);
  // The members of the lines that the expectation asks to match, as an object; empty: any line.
  static engine::Json wantedOf(const engine::Json& expectation);
  const Watch* find(const engine::Json& expectation) const;

  std::map<Key, Name> names_;
  std::vector<Sequence> sequences_;
  std::size_t linesSeen_ = 0;
};

}  // namespace island
