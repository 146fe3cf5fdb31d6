#pragma once
// Records what happens in a run as JSON objects: hub events with their arguments, unit state
// changes, worlds started, saves and analytics calls (watched on the app's analytics, which
// still deliver them). The headless runner writes them to a file, one per line; scenarios keep
// them to query.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "engine/content/codec.hpp"
#include "engine/services/analytics.hpp"

namespace island {

class TraceWriter {
 public:
  using Sink = std::function<void(const engine::Json& line)>;
  TraceWriter(GameApp& app, Sink sink);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  void write(engine::Json line);

 private:
  // Turns the analytics calls it observes into trace lines.
  class AnalyticsTap : public engine::AnalyticsService {
   public:
    explicit AnalyticsTap(TraceWriter& writer) : writer_(&writer) {}
    void customEvent(std::string_view name, const engine::AnalyticsParams& params,
                     bool flush) override;
    void report(std::string_view message, std::string_view jsonText) override;
    void flush() override {}

   private:
    TraceWriter* writer_;
  };

  void saved(const std::string& key, const engine::Json& record);
  struct Tap {
    virtual ~Tap() = default;
  };
  template <class... A>
  struct HubTap;
  struct UnitTap;
  // Follows the state broadcasts of every unit of the world, including units made later.
  void tapUnits(engine::World& world);

  GameApp* app_;
  Sink sink_;
  AnalyticsTap analytics_{*this};
  std::vector<std::unique_ptr<Tap>> taps_;
  std::vector<std::unique_ptr<UnitTap>> units_;
};

}  // namespace island
