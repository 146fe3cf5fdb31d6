#include "app/trace_writer.hpp"

#include <algorithm>

#include "app/hub_events.hpp"
#include "engine/core/log.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/static_events.hpp"
#include "game/units/main.hpp"

namespace island {

template <class... A>
struct TraceWriter::HubTap : TraceWriter::Tap {
  HubTap(TraceWriter& writer, std::string_view name, engine::Event<A...>& event)
      : writer_(&writer), name_(name), event_(&event) {
    event.subscribe(this, &HubTap::on);
  }
  ~HubTap() override { event_->unsubscribe(this, &HubTap::on); }
  void on(A... args) {
    engine::Json list = engine::Json::array();
    (list.push_back(HubArg<std::remove_cvref_t<A>>::write(args)), ...);
    writer_->write({{"t", "hub"}, {"name", name_}, {"args", std::move(list)}});
  }
  TraceWriter* writer_;
  std::string name_;
  engine::Event<A...>* event_;
};

struct TraceWriter::UnitTap {
  UnitTap(TraceWriter& writer, BaseUnitComponent::Main& unit)
      : writer_(&writer), unit_(&unit), path_(unit.entity().path()) {
    unit.onState.subscribe(this, &UnitTap::on);
  }
  ~UnitTap() {
    if (unit_) unit_->onState.unsubscribe(this, &UnitTap::on);
  }
  void on(TypeState state) {
    writer_->write({{"t", "state"}, {"unit", path_}, {"state", ToName(state)}});
  }
  TraceWriter* writer_;
  engine::Ref<BaseUnitComponent::Main> unit_;
  std::string path_;
};

void TraceWriter::tapUnits(engine::World& world) {
  std::erase_if(units_, [](const std::unique_ptr<UnitTap>& tap) { return !tap->unit_; });
  for (BaseUnitComponent::Main* unit : world.findAll<BaseUnitComponent::Main>(true)) {
    const bool tapped = std::any_of(units_.begin(), units_.end(),
                                    [&](const auto& tap) { return tap->unit_.get() == unit; });
    if (!tapped) units_.push_back(std::make_unique<UnitTap>(*this, *unit));
  }
}

TraceWriter::TraceWriter(GameApp& app, Sink sink) : app_(&app), sink_(std::move(sink)) {
  app.services().analytics().setObserver(&analytics_);
  forEachHubEvent([&](std::string_view name, auto& event) {
    taps_.push_back(std::unique_ptr<Tap>(new HubTap(*this, name, event)));
  });
  app.runtime().onWorldStarted = [this](engine::World& world) {
    write({{"t", "world"}, {"name", world.name()}, {"frame", app_->runtime().time().frameCount()}});
  };
  app.runtime().onWorldBuilt = [this](engine::World& world) { tapUnits(world); };
  app.runtime().onFrameEnd = [this](engine::World& world) { tapUnits(world); };
  if (app.world() != nullptr) tapUnits(*app.world());
  SaveDataManagar::OnSaved.subscribe(this, &TraceWriter::saved);
}

TraceWriter::~TraceWriter() {
  SaveDataManagar::OnSaved.unsubscribe(this, &TraceWriter::saved);
  app_->runtime().onWorldStarted = nullptr;
  app_->runtime().onWorldBuilt = nullptr;
  app_->runtime().onFrameEnd = nullptr;
  units_.clear();
  app_->services().analytics().setObserver(nullptr);
  taps_.clear();
}

void TraceWriter::saved(const std::string& key, const engine::Json& record) {
  write({{"t", "save"}, {"key", key}, {"record", record}});
}

void TraceWriter::write(engine::Json line) {
  if (sink_) sink_(line);
}

void TraceWriter::AnalyticsTap::customEvent(std::string_view name,
                                            const engine::AnalyticsParams& params, bool flush) {
  engine::Json values = engine::Json::object();
  for (const auto& [key, value] : params) {
    std::visit([&](const auto& v) { values[key] = v; }, value);
  }
  writer_->write({{"t", "analytics"}, {"name", name}, {"params", values}, {"flush", flush}});
}

void TraceWriter::AnalyticsTap::report(std::string_view message, std::string_view jsonText) {
  writer_->write({{"t", "report"},
                  {"name", message},
                  {"json", engine::Json::parse(jsonText, nullptr, false)}});
}

}  // namespace island
