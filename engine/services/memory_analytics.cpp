/*
 * Appends one entry per call to a vector, and the queries scan it from the front, filtering by
 * kind and name.
 */
#include <algorithm>

#include "engine/services/analytics.hpp"

namespace engine {

void MemoryAnalytics::customEvent(std::string_view name, const AnalyticsParams& params,
                                  bool flush) {
  // A flushing event sets only its own flag and adds no flush entry: customEvent with flush true
  // followed by flush() leaves two entries and a flushCount() of 1.
  entries_.push_back({Kind::custom, std::string(name), params, {}, flush});
}

void MemoryAnalytics::report(std::string_view message, std::string_view jsonText) {
  entries_.push_back({Kind::report, std::string(message), {}, std::string(jsonText), false});
}

void MemoryAnalytics::flush() {
  entries_.push_back({Kind::flush, {}, {}, {}, false});
}

// Returns copies in call order, which stay valid after clear().
std::vector<MemoryAnalytics::Entry> MemoryAnalytics::events(std::string_view name) const {
  std::vector<Entry> found;
  for (const Entry& e : entries_)
    if (e.kind == Kind::custom && e.name == name) found.push_back(e);
  return found;
}

std::vector<MemoryAnalytics::Entry> MemoryAnalytics::reports(std::string_view message) const {
  std::vector<Entry> found;
  for (const Entry& e : entries_)
    if (e.kind == Kind::report && e.name == message) found.push_back(e);
  return found;
}

std::size_t MemoryAnalytics::flushCount() const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(), [](const Entry& e) { return e.kind == Kind::flush; }));
}

}  // namespace engine
