/*
 * Turns what happens in a running game into JSON lines and hands them to one sink. The constructor
 * hooks the analytics, the hub events, the runtime's world and frame callbacks and the save event;
 * the destructor unhooks them. Units are followed in two ways: those in a world just built are
 * tapped at once, while those made later wait in a queue until the frame ends. A unit's tap is
 * dropped when the world says the unit is being destroyed.
 */
#include "app/trace_writer.hpp"

#include "app/hub_events.hpp"
#include "engine/core/log.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/static_events.hpp"
#include "game/units/main.hpp"

namespace island {

// Listens to one hub event for as long as it lives; the event must outlive it, since the
// destructor unsubscribes.
template <class... A>
struct TraceWriter::HubTap : TraceWriter::Tap {
  HubTap(TraceWriter& writer, std::string_view name, engine::Event<A...>& event)
      : writer_(&writer), name_(name), event_(&event) {
    event.subscribe(this, &HubTap::on);
  }
  ~HubTap() override { event_->unsubscribe(this, &HubTap::on); }
  void on(A... args) {
    // Starts as an array so that an event without arguments is written as [] and not as null.
    engine::Json list = engine::Json::array();
    (list.push_back(HubArg<std::remove_cvref_t<A>>::write(args)), ...);
    writer_->write({{"t", "hub"}, {"name", name_}, {"args", std::move(list)}});
  }
  TraceWriter* writer_;
  std::string name_;
  engine::Event<A...>* event_;
};

// Keeps the unit's path as it was when tapped, and writes it with each state. The unit is held by
// a Ref because it may be gone before the tap, and then there is nothing to unsubscribe from.
struct TraceWriter::UnitTap {
  UnitTap(TraceWriter& writer, BaseUnitComponent::Main& unit)
      : writer_(&writer), unit_(&unit), path_(unit.entity().path()) {
    unit.onState.subscribe(this, &UnitTap::on);
  }
  ~UnitTap() {
    if (unit_) unit_->onState.unsubscribe(this, &UnitTap::on);
  }
  void on(TypeState state) {
    engine::Json line{{"t", "state"}, {"unit", path_}, {"state", ToName(state)}};
    // Units that change as the game stops have no frame left to tell.
    if (!writer_->app_->stopped()) line["frame"] = writer_->app_->runtime().time().frameCount();
    writer_->write(std::move(line));
  }
  TraceWriter* writer_;
  engine::Ref<BaseUnitComponent::Main> unit_;
  std::string path_;
};

void TraceWriter::UnitWatch::made(engine::Component& component) {
  if (auto* unit = dynamic_cast<BaseUnitComponent::Main*>(&component)) {
    // Queued as a Ref, since the unit may be destroyed before the frame ends.
    writer_->made_.emplace_back(unit);
  }
}

void TraceWriter::UnitWatch::destroying(engine::Component& component) {
  // The map is keyed by address, so the entry must not linger for another unit made at the same
  // place. Erasing a unit that was never tapped does nothing.
  if (auto* unit = dynamic_cast<BaseUnitComponent::Main*>(&component)) writer_->units_.erase(unit);
}

void TraceWriter::watchUnits(engine::World& world) {
  world.watchComponents(unitWatch_);
  // Once per world: what it was built with. Kept units are tapped already.
  made_.clear();
  for (BaseUnitComponent::Main* unit : world.findAll<BaseUnitComponent::Main>(true)) tap(*unit);
}

void TraceWriter::tap(BaseUnitComponent::Main& unit) {
  // Creates an empty slot for a new unit. A unit already tapped keeps its tap, so its states are
  // not written twice.
  auto& slot = units_[&unit];
  // A tap whose unit has gone (and whose place the new one took) is replaced.
  if (slot == nullptr || slot->unit_.get() != &unit) slot = std::make_unique<UnitTap>(*this, unit);
}

void TraceWriter::tapMadeUnits() {
  for (const engine::Ref<BaseUnitComponent::Main>& made : made_) {
    // Made and destroyed within the frame: nothing left to follow.
    if (BaseUnitComponent::Main* unit = made.get()) tap(*unit);
  }
  made_.clear();
}

TraceWriter::TraceWriter(GameApp& app, Sink sink) : app_(&app), sink_(std::move(sink)) {
  app.services().analytics().setObserver(&analytics_);
  forEachHubEvent([&](std::string_view name, auto& event) {
    // The template arguments come from the event's type, and the base class lets taps of different
    // events share one list.
    taps_.push_back(std::unique_ptr<Tap>(new HubTap(*this, name, event)));
  });
  app.runtime().onWorldStarted = [this](engine::World& world) {
    write({{"t", "world"}, {"name", world.name()}, {"frame", app_->runtime().time().frameCount()}});
  };
  app.runtime().onWorldBuilt = [this](engine::World& world) { watchUnits(world); };
  app.runtime().onFrameEnd = [this](engine::World&) { tapMadeUnits(); };
  // A world that already exists was built before the callback was set, so its units are tapped
  // here.
  if (app.world() != nullptr) watchUnits(*app.world());
  SaveDataManagar::OnSaved.subscribe(this, &TraceWriter::saved);
}

TraceWriter::~TraceWriter() {
  SaveDataManagar::OnSaved.unsubscribe(this, &TraceWriter::saved);
  // A stopped app's runtime went with its hooks and its world.
  if (!app_->stopped()) {
    app_->runtime().onWorldStarted = nullptr;
    app_->runtime().onWorldBuilt = nullptr;
    app_->runtime().onFrameEnd = nullptr;
    // An earlier world went with its watchers.
    if (app_->world() != nullptr) app_->world()->stopWatchingComponents(unitWatch_);
  }
  units_.clear();
  // The observer is a member of this writer, so the analytics must let go of it before it is
  // destroyed.
  app_->services().analytics().setObserver(nullptr);
  taps_.clear();
}

void TraceWriter::saved(const std::string& key, const engine::Json& record) {
  write({{"t", "save"}, {"key", key}, {"record", record}});
}

void TraceWriter::write(engine::Json line) {
  // Without a sink the line is dropped.
  if (sink_) sink_(line);
}

void TraceWriter::AnalyticsTap::customEvent(std::string_view name,
                                            const engine::AnalyticsParams& params, bool flush) {
  engine::Json values = engine::Json::object();
  for (const auto& [key, value] : params) {
    // Stores each value with the type it holds, so numbers stay numbers in the trace.
    std::visit([&](const auto& v) { values[key] = v; }, value);
  }
  writer_->write({{"t", "analytics"}, {"name", name}, {"params", values}, {"flush", flush}});
}

void TraceWriter::AnalyticsTap::report(std::string_view message, std::string_view jsonText) {
  // Parsing runs with exceptions off, so a malformed text does not throw into the code that sent
  // the report.
  writer_->write({{"t", "report"},
                  {"name", message},
                  {"json", engine::Json::parse(jsonText, nullptr, false)}});
}

}  // namespace island
