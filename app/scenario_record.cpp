#include "app/scenario_record.hpp"

#include <algorithm>

namespace island {

namespace {

// How the lines of each kind of count expectation look.
struct LineKind {
  const char* expectation;
  const char* t;
  const char* nameMember;
  const char* contentMember;
};

constexpr LineKind kLineKinds[] = {
    {"hub", "hub", "name", "args"},
    {"analytics", "analytics", "name", "params"},
    {"report", "report", "name", "json"},
    {"saved", "save", "key", "record"},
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

const engine::Json* member(const engine::Json& json, const char* name) {
  auto it = json.find(name);
  return it == json.end() ? nullptr : &*it;
}

}  // namespace

bool matchesJson(const engine::Json& actual, const engine::Json& expected) {
  if (expected.is_object()) {
    if (!actual.is_object()) return false;
    for (const auto& [key, value] : expected.items()) {
      auto it = actual.find(key);
      if (it == actual.end() || !matchesJson(*it, value)) return false;
    }
    return true;
  }
  if (expected.is_number() && actual.is_number()) {
    return expected.get<double>() == actual.get<double>();
  }
  return actual == expected;
}

std::optional<ScenarioRecord::Key> ScenarioRecord::keyOf(const engine::Json& expectation) {
  if (!expectation.is_object()) return std::nullopt;
  const LineKind* kind = kindOfExpectation(expectation.value("expect", ""));
  if (kind == nullptr) return std::nullopt;
  return Key{kind->t, expectation.value(kind->nameMember, "")};
}

void ScenarioRecord::watch(const engine::Json& expectation) {
  const auto key = keyOf(expectation);
  if (!key) return;
  const LineKind* kind = kindOfLine(key->first);
  const engine::Json* wanted = member(expectation, kind->contentMember);
  const engine::Json content = wanted != nullptr ? *wanted : engine::Json();
  std::vector<Watch>& watches = names_[*key].watches;
  const bool known = std::any_of(watches.begin(), watches.end(),
                                 [&](const Watch& w) { return w.wanted == content; });
  if (!known) watches.push_back({content, 0});
}

void ScenarioRecord::add(const engine::Json& line) {
  ++linesSeen_;
  const LineKind* kind = kindOfLine(line.value("t", ""));
  if (kind == nullptr) return;
  auto it = names_.find(Key{kind->t, line.value(kind->nameMember, "")});
  if (it == names_.end()) return;
  Name& name = it->second;
  const engine::Json* content = member(line, kind->contentMember);
  for (Watch& watch : name.watches) {
    if (watch.wanted.is_null() || (content != nullptr && matchesJson(*content, watch.wanted))) {
      ++watch.count;
    }
  }
  name.last = line;
}

void ScenarioRecord::clear() {
  for (auto& [key, name] : names_) {
    for (Watch& watch : name.watches) watch.count = 0;
    name.last = nullptr;
  }
}

const ScenarioRecord::Watch* ScenarioRecord::find(const engine::Json& expectation) const {
  const auto key = keyOf(expectation);
  if (!key) return nullptr;
  auto it = names_.find(*key);
  if (it == names_.end()) return nullptr;
  const engine::Json* wanted = member(expectation, kindOfLine(key->first)->contentMember);
  const engine::Json content = wanted != nullptr ? *wanted : engine::Json();
  for (const Watch& watch : it->second.watches) {
    if (watch.wanted == content) return &watch;
  }
  return nullptr;
}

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
  return &it->second.last;
}

std::size_t ScenarioRecord::size() const {
  std::size_t kept = 0;
  for (const auto& [key, name] : names_) {
    kept += name.watches.size() + (name.last.is_null() ? 0 : 1);
  }
  return kept;
}

}  // namespace island
