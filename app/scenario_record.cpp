/*
 * Counts traced lines against the expectations registered beforehand, without storing the lines.
 * watch() files a count expectation under its kind and name, and a sequence as a list of such keys
 * with the content each step wants. add() looks up the key of an incoming line, then raises the
 * counts and advances the sequences that it matches. The queries build the same key and content
 * from the expectation again, so they find only what an equal expectation registered earlier, and
 * lines added before that are not in its count.
 */
#include "app/scenario_record.hpp"
#include "app/json_member.hpp"

#include <algorithm>
#include <cmath>

namespace island {

namespace {

// How the lines of each kind of count expectation look: what names them, and the members an
// expectation may ask them to match.
struct LineKind {
  const char* expectation;
  const char* t;
  const char* nameMember;
  const char* contentMember;
  const char* flagMember;  // null when there is none
};

// An expectation's word and the "t" of its lines can differ: "saved" looks for lines whose "t" is
// "save" and names them by "key". Keys are built from the "t" word on both sides, so they meet in
// the map.
constexpr LineKind kLineKinds[] = {
    {"hub", "hub", "name", "args", nullptr},
    {"analytics", "analytics", "name", "params", "flush"},
    {"report", "report", "name", "json", nullptr},
    {"saved", "save", "key", "record", nullptr},
};

const LineKind* kindOfExpectation(const std::string& expectation) {
  for (const LineKind& kind : kLineKinds) {
    if (expectation == kind.expectation) return &kind;
  }
  return nullptr;
}

const LineKind* kindOfLine(const std::string& t) {
  for (const LineKind& kind : kLineKinds) {
    if (t == kind.t) return &kind;
  }
  return nullptr;
}

// A missing member and one that is not a string both give an empty string, so a malformed
// expectation fails the kind lookup instead of throwing.
std::string stringMember(const engine::Json& json, const char* name) {
  const engine::Json* found = memberOf(json, name);
  return found != nullptr && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

// The two sides are not interchangeable: `expected` drives the comparison. {"a": 1} as expected
// matches an actual {"a": 1.0, "b": 2}, but not the other way round, because "b" would then be
// missing.
bool matchesJson(const engine::Json& actual, const engine::Json& expected, double tolerance) {
  if (expected.is_object()) {
    if (!actual.is_object()) return false;
    for (const auto& [key, value] : expected.items()) {
      auto it = actual.find(key);
      if (it == actual.end() || !matchesJson(*it, value, tolerance)) return false;
    }
    return true;
  }
  if (expected.is_number() && actual.is_number()) {
    if (tolerance == 0.0) return expected.get<double>() == actual.get<double>();
    return std::abs(expected.get<double>() - actual.get<double>()) <= tolerance;
  }
  // Only a tolerance sends arrays through here, element by element, where objects may again have
  // extra members. With a tolerance of 0 they reach the plain comparison below, so [{"a": 1}] does
  // not match [{"a": 1, "b": 2}].
  if (tolerance != 0.0 && expected.is_array() && actual.is_array()) {
    if (expected.size() != actual.size()) return false;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (!matchesJson(actual[i], expected[i], tolerance)) return false;
    }
    return true;
  }
  return actual == expected;
}

bool ScenarioRecord::counts(const engine::Json& expectation) {
  return expectation.is_object() && kindOfExpectation(stringMember(expectation, "expect"));
}

std::optional<ScenarioRecord::Key> ScenarioRecord::keyOf(const engine::Json& expectation) {
  if (!expectation.is_object()) return std::nullopt;
  const LineKind* kind = kindOfExpectation(stringMember(expectation, "expect"));
  if (kind == nullptr) return std::nullopt;
  return Key{kind->t, stringMember(expectation, kind->nameMember)};
}

engine::Json ScenarioRecord::wantedOf(const engine::Json& expectation) {
  // The kind is used without a null test, so callers must first have got a key from keyOf() for
  // the same expectation.
  const LineKind* kind = kindOfExpectation(stringMember(expectation, "expect"));
  engine::Json wanted = engine::Json::object();
  // Only the content and flag members are copied. "count" is left out, so two expectations that
  // differ in nothing but their "count" share one watch.
  for (const char* name : {kind->contentMember, kind->flagMember}) {
    if (name == nullptr) continue;
    if (const engine::Json* asked = memberOf(expectation, name)) wanted[name] = *asked;
  }
  return wanted;
}

void ScenarioRecord::watch(const engine::Json& expectation) {
  if (!expectation.is_object()) return;
  if (stringMember(expectation, "expect") == "sequence") {
    const engine::Json* steps = memberOf(expectation, "of");
    if (steps == nullptr || !steps->is_array()) return;
    // The whole expectation is compared, as sequenceProgress() does, so a sequence written twice
    // is followed once and both find it.
    const bool known = std::any_of(sequences_.begin(), sequences_.end(),
                                   [&](const Sequence& s) { return s.expectation == expectation; });
    if (known) return;
    Sequence sequence{expectation, {}, 0};
    for (const engine::Json& step : *steps) {
      const auto key = keyOf(step);
      if (!key) return;  // the expectation says what is wrong with it when it is checked
      sequence.steps.push_back({*key, wantedOf(step)});
      // The entry is also what lets add() get past its name lookup; without it a step whose name
      // has no count watch would never advance the sequence.
      names_[*key];  // so that a failure can say what was last seen of the step it waits for
    }
    sequences_.push_back(std::move(sequence));
    return;
  }
  const auto key = keyOf(expectation);
  if (!key) return;
  const engine::Json wanted = wantedOf(expectation);
  std::vector<Watch>& watches = names_[*key].watches;
  const bool known = std::any_of(watches.begin(), watches.end(),
                                 [&](const Watch& w) { return w.wanted == wanted; });
  if (!known) watches.push_back({wanted, 0});
}

void ScenarioRecord::add(const engine::Json& line) {
  // Counts the lines that match nothing too, and clear() does not reset it.
  ++linesSeen_;
  const LineKind* kind = kindOfLine(stringMember(line, "t"));
  if (kind == nullptr) return;
  const Key key{kind->t, stringMember(line, kind->nameMember)};
  auto it = names_.find(key);
  if (it == names_.end()) return;
  Name& name = it->second;
  for (Watch& watch : name.watches) {
    if (matchesJson(line, watch.wanted)) ++watch.count;
  }
  for (Sequence& sequence : sequences_) {
    // A finished sequence stays finished until clear(), and the test keeps the index below within
    // the steps.
    if (sequence.seen == sequence.steps.size()) continue;
    const Step& next = sequence.steps[sequence.seen];
    // One line advances a sequence by one step at most, so the steps A, A need two lines of A.
    // Lines that do not fit the awaited step change nothing.
    if (next.key == key && matchesJson(line, next.wanted)) ++sequence.seen;
  }
  name.last = line;
}

void ScenarioRecord::clear() {
  for (auto& [key, name] : names_) {
    for (Watch& watch : name.watches) watch.count = 0;
    // Null stands for "not seen since the last clear"; lastOfName() and size() both rely on it.
    name.last = nullptr;
  }
  for (Sequence& sequence : sequences_) sequence.seen = 0;
}

const ScenarioRecord::Watch* ScenarioRecord::find(const engine::Json& expectation) const {
  const auto key = keyOf(expectation);
  if (!key) return nullptr;
  auto it = names_.find(*key);
  if (it == names_.end()) return nullptr;
  const engine::Json wanted = wantedOf(expectation);
  for (const Watch& watch : it->second.watches) {
    if (watch.wanted == wanted) return &watch;
  }
  return nullptr;
}

// Zero and empty differ: zero is a watched expectation that no line has matched, empty is one that
// was never registered.
std::optional<int> ScenarioRecord::count(const engine::Json& expectation) const {
  const Watch* watch = find(expectation);
  if (watch == nullptr) return std::nullopt;
  return watch->count;
}

const engine::Json* ScenarioRecord::lastOfName(const engine::Json& expectation) const {
  const auto key = keyOf(expectation);
  if (!key) return nullptr;
  auto it = names_.find(*key);
  if (it == names_.end() || it->second.last.is_null()) return nullptr;
  // Points into the record, so the next line of this name or a clear() changes what the caller
  // sees.
  return &it->second.last;
}

std::optional<std::size_t> ScenarioRecord::sequenceProgress(const engine::Json& expectation) const {
  for (const Sequence& sequence : sequences_) {
    if (sequence.expectation == expectation) return sequence.seen;
  }
  return std::nullopt;
}

std::size_t ScenarioRecord::size() const {
  std::size_t kept = sequences_.size();
  for (const auto& [key, name] : names_) {
    kept += name.watches.size() + (name.last.is_null() ? 0 : 1);
  }
  return kept;
}

}  // namespace island
