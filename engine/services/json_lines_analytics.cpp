#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/services/analytics.hpp"

namespace engine {
namespace {

using LineJson = nlohmann::ordered_json;

std::string toLine(const LineJson& entry) {
  // Replace rather than throw on bad UTF-8: a malformed name must not cost the other entries.
  return entry.dump(-1, ' ', false, LineJson::error_handler_t::replace);
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  flush();
}

void JsonLinesAnalytics::customEvent(std::string_view name, const AnalyticsParams& params,
                                     bool flush) {
  LineJson values = LineJson::object();
  for (const auto& [key, value] : params)
    std::visit([&](const auto& v) { values[key] = v; }, value);
  LineJson entry;
  entry["t"] = "event";
  entry["name"] = name;
  entry["params"] = std::move(values);
  entry["flush"] = flush;
  pendingLines_.push_back(toLine(entry));
  if (flush) this->flush();
}

void JsonLinesAnalytics::report(std::string_view message, std::string_view jsonText) {
  LineJson entry;
  entry["t"] = "report";
  entry["name"] = message;
  // A report that is not JSON is kept as text, so the line itself stays readable.
  LineJson parsed = LineJson::parse(jsonText, nullptr, false);
  if (parsed.is_discarded())
    entry["json"] = jsonText;
  else
    entry["json"] = std::move(parsed);
  pendingLines_.push_back(toLine(entry));
}

void JsonLinesAnalytics::flush() {
  if (pendingLines_.empty()) return;
  std::ofstream out(file_, std::ios::app);
  for (const std::string& line : pendingLines_) {
    if (!out) break;
    out << line << '\n';
  }
  out.flush();
  if (!out && !failureLogged_) {
    failureLogged_ = true;
    log::error("analytics: cannot append to {}; entries are dropped", file_.string());
  }
  pendingLines_.clear();
}

}  // namespace engine
