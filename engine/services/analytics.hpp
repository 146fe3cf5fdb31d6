#pragma once
// The analytics client: custom events with a few named values, JSON reports by message name, and
// a flush that sends what is buffered. Analytics must never stop the game, so no call reports
// failure to its caller.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/secret.hpp"

namespace engine {

using AnalyticsValue = std::variant<std::string, uint32_t>;
// Kept in the caller's order: the receiving side shows them as given.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // flush = send everything buffered, this event included, right away.
  virtual void customEvent(std::string_view name, const AnalyticsParams& params, bool flush) = 0;
  virtual void report(std::string_view message, std::string_view jsonText) = 0;
  virtual void flush() = 0;
};

// Remembers every call in order, for tests.
class MemoryAnalytics : public AnalyticsService {
 public:
  enum class Kind { custom, report, flush };
  struct Entry {
    Kind kind = Kind::custom;
    std::string name;  // event name or report message; empty for a flush
    AnalyticsParams params;
    std::string json;
    bool flush = false;  // the custom event's flush flag
  };

  void customEvent(std::string_view name, const AnalyticsParams& params, bool flush) override;
  void report(std::string_view message, std::string_view jsonText) override;
  void flush() override;

  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<Entry> events(std::string_view name) const;
  std::vector<Entry> reports(std::string_view message) const;
  std::size_t flushCount() const;
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

// Buffers entries and appends them, one JSON object per line, to a file that grows across runs.
// Written on flush(), on a flushing custom event and on destruction.
class JsonLinesAnalytics : public AnalyticsService {
 public:
  explicit JsonLinesAnalytics(std::filesystem::path file);
  ~JsonLinesAnalytics() override;
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

  void customEvent(std::string_view name, const AnalyticsParams& params, bool flush) override;
  void report(std::string_view message, std::string_view jsonText) override;
  void flush() override;

  const std::filesystem::path& file() const { return file_; }

  // Where and under which key a sending client delivers, from the service settings. The lines
  // are written to the file either way.
  void setDestination(Secret key, Secret endpoint) {
    key_ = std::move(key);
    endpoint_ = std::move(endpoint);
  }
  const Secret& key() const { return key_; }
  const Secret& endpoint() const { return endpoint_; }

 private:
  std::filesystem::path file_;
  Secret key_;
  Secret endpoint_;
  std::vector<std::string> pendingLines_;
  bool failureLogged_ = false;
};

}  // namespace engine
