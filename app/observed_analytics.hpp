#pragma once
// The analytics the game is handed: every call goes to the service that keeps or sends it and,
// while one is set, to an observer as well (the trace), so both see the same calls in the same
// order.
#include "engine/services/analytics.hpp"

namespace island {

class ObservedAnalytics : public engine::AnalyticsService {
 public:
  // `sink` must outlive this.
  explicit ObservedAnalytics(engine::AnalyticsService& sink) : sink_(&sink) {}

  // One observer at a time; null to stop observing. The observer sees a call before the sink.
  void setObserver(engine::AnalyticsService* observer);
  engine::AnalyticsService* observer() const { return observer_; }
  engine::AnalyticsService& sink() const { return *sink_; }

  void customEvent(std::string_view name, const engine::AnalyticsParams& params,
                   bool flush) override;
  void report(std::string_view message, std::string_view jsonText) override;
  void flush() override;

 private:
  engine::AnalyticsService* sink_;
  engine::AnalyticsService* observer_ = nullptr;
};

}  // namespace island
