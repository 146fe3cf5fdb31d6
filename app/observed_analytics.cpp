#include "app/observed_analytics.hpp"

#include "engine/core/error_policy.hpp"

namespace island {

void ObservedAnalytics::setObserver(engine::AnalyticsService* observer) {
  // A second observer would silently cut the first one off.
  if (!ISLAND_INVARIANT(observer == nullptr || observer_ == nullptr)) return;
  observer_ = observer;
}

void ObservedAnalytics::customEvent(std::string_view name, const engine::AnalyticsParams& params,
                                    bool flush) {
  if (observer_ != nullptr) observer_->customEvent(name, params, flush);
  sink_->customEvent(name, params, flush);
}

void ObservedAnalytics::report(std::string_view message, std::string_view jsonText) {
  if (observer_ != nullptr) observer_->report(message, jsonText);
  sink_->report(message, jsonText);
}

void ObservedAnalytics::flush() {
  if (observer_ != nullptr) observer_->flush();
  sink_->flush();
}

}  // namespace island
