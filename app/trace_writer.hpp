#pragma once
// Records what happens in a run as JSON objects: hub events with their arguments, unit state
// changes, worlds started, saves and analytics calls (watched on the app's analytics, which
// still deliver them). The headless runner writes them to a file, one per line; scenarios keep
// them to query.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/game_app.hpp"
#include "engine/content/codec.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/world.hpp"
#include "engine/services/analytics.hpp"

namespace BaseUnitComponent {
class Main;
}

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

  // Hears of the units a world makes and destroys, so that following them never searches it.
  class UnitWatch : public engine::ComponentWatcher {
   public:
    explicit UnitWatch(TraceWriter& writer) : writer_(&writer) {}
    void made(engine::Component& component) override;
    void destroying(engine::Component& component) override;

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
  // Follows the state broadcasts of every unit of a world just built, and from then on of the
  // units it makes.
  void watchUnits(engine::World& world);
  void tap(BaseUnitComponent::Main& unit);
  // Units made during a frame are tapped at its end, once their entity has its place and name.
  void tapMadeUnits();

  GameApp* app_;
  Sink sink_;
  AnalyticsTap analytics_{*this};
  UnitWatch unitWatch_{*this};
  std::vector<std::unique_ptr<Tap>> taps_;
  std::unordered_map<const BaseUnitComponent::Main*, std::unique_ptr<UnitTap>> units_;
  std::vector<engine::Ref<BaseUnitComponent::Main>> made_;
};

}  // namespace island
