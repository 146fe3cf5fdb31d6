// The trace watches the app's analytics: it records the calls the game makes, in order, while the
// service behind still gets every one of them, also after the trace has gone. It follows the
// state changes of every unit, whenever and however the unit came to be.
#include "app/trace_writer.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../engine/storage/temp_folder.hpp"
#include "../engine/support/log_capture.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/ui/canvas.hpp"
#include "game/core/analytics_client.hpp"
#include "game/units/main.hpp"

namespace island {
namespace {

using engine::test_support::LogCapture;
using engine::test_support::TempFolder;

class TraceWriterTest : public ::testing::Test {
 protected:
  TraceWriterTest() {
    std::filesystem::create_directories(root.path() / "content/worlds");
    std::ofstream(root.path() / "content/worlds/W.json") << R"({"name": "W", "entities": [
      {"name": "Hud", "components": [{"type": "engine::Canvas"}]}]})";
    std::ofstream(root.path() / "content/worlds/V.json") << R"({"name": "V", "entities": [
      {"name": "Ground"}]})";
    AppSettings settings;
    settings.contentDir = root.path() / "content";
    settings.dataDir = root.path() / "data";
    settings.startWorld = "W";
    settings.analytics = &analytics;
    app = std::make_unique<GameApp>(settings);
    EXPECT_TRUE(app->loadContent());
  }

  // The analytics as game code reaches them, from one of the world's components.
  engine::AnalyticsService& gameAnalytics() {
    engine::Canvas* hud = app->world()->findFirst<engine::Canvas>();
    EXPECT_NE(hud, nullptr);
    engine::AnalyticsService* service = AnalyticsOf(*hud);
    EXPECT_NE(service, nullptr);
    return *service;
  }

  std::vector<engine::Json> analyticsLines() const {
    std::vector<engine::Json> found;
    for (const engine::Json& line : lines) {
      if (line["t"] == "analytics" || line["t"] == "report") found.push_back(line);
    }
    return found;
  }

  // A unit made by code on a new root entity, active or not.
  BaseUnitComponent::Main& makeUnit(const std::string& name, bool active = true) {
    engine::Entity& entity = app->world()->createEntity(name);
    entity.setActive(active);
    return entity.addComponent<BaseUnitComponent::Main>();
  }

  // The traced state changes as (unit, state).
  std::vector<std::pair<std::string, std::string>> stateLines() const {
    std::vector<std::pair<std::string, std::string>> found;
    for (const engine::Json& line : lines) {
      if (line["t"] == "state") found.emplace_back(line["unit"], line["state"]);
    }
    return found;
  }

  TempFolder root;
  LogCapture log;
  engine::MemoryAnalytics analytics;
  std::unique_ptr<GameApp> app;
  std::vector<engine::Json> lines;
};

TEST_F(TraceWriterTest, RecordsTheGamesAnalyticsCallsWhileTheServiceStillGetsThemAll) {
  {
    TraceWriter trace(*app, [this](const engine::Json& line) { lines.push_back(line); });
    app->start();
    app->frame(1.0f / 60.0f);
    engine::AnalyticsService& game = gameAnalytics();
    game.customEvent("tutorial", {{"scene", std::string("01_completed")}}, true);
    game.report("level_start", R"({"level": 3})");
    game.flush();

    const std::vector<engine::Json> traced = analyticsLines();
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[0], engine::Json::parse(R"({"t": "analytics", "name": "tutorial",
        "params": {"scene": "01_completed"}, "flush": true})"));
    EXPECT_EQ(traced[1], engine::Json::parse(R"({"t": "report", "name": "level_start",
        "json": {"level": 3}})"));
  }
  EXPECT_EQ(app->services().analytics().observer(), nullptr) << "the trace let go of them";
  ASSERT_EQ(analytics.entries().size(), 3u);
  EXPECT_EQ(analytics.events("tutorial").size(), 1u);
  EXPECT_EQ(analytics.reports("level_start").size(), 1u);
  EXPECT_EQ(analytics.flushCount(), 1u);

  const std::size_t tracedBefore = lines.size();
  gameAnalytics().customEvent("level", {{"level", 4u}}, false);
  EXPECT_EQ(analytics.events("level").size(), 1u) << "the game's calls go on without the trace";
  EXPECT_EQ(lines.size(), tracedBefore);
}

// A unit's own enable hook announces "Nothing" before the trace has tapped a unit made during the
// frame; the trace hears what the unit does from the end of that frame on.
TEST_F(TraceWriterTest, FollowsEveryUnitOnceWhenceverItCame) {
  using State = std::pair<std::string, std::string>;
  app->start();
  app->frame(1.0f / 60.0f);
  BaseUnitComponent::Main& early = makeUnit("Early");
  TraceWriter trace(*app, [this](const engine::Json& line) { lines.push_back(line); });
  BaseUnitComponent::Main& made = makeUnit("Made");
  BaseUnitComponent::Main& pooled = makeUnit("Pooled", false);
  BaseUnitComponent::Main& kept = makeUnit("Kept");
  kept.entity().keepAcrossLoads();
  app->frame(1.0f / 60.0f);

  early.ChangeState(TypeState::move);
  made.ChangeState(TypeState::attack);
  pooled.entity().setActive(true);
  EXPECT_EQ(stateLines(),
            (std::vector<State>{{"Early", "move"}, {"Made", "attack"}, {"Pooled", "Nothing"}}));

  lines.clear();
  made.entity().destroy();
  app->runtime().loadWorld("V");
  app->frame(1.0f / 60.0f);
  ASSERT_EQ(app->world()->name(), "V");
  BaseUnitComponent::Main& later = makeUnit("Later");
  app->frame(1.0f / 60.0f);
  kept.ChangeState(TypeState::idle);
  later.ChangeState(TypeState::die);
  EXPECT_EQ(stateLines(), (std::vector<State>{{"Kept", "idle"}, {"Later", "die"}}))
      << "the kept unit once, and the next world's units too";
  // Each change says when it happened, so that a trace can time a fight.
  for (const engine::Json& line : lines) {
    if (line["t"] == "state") {
      EXPECT_EQ(line["frame"], app->runtime().time().frameCount());
    }
  }
}

}  // namespace
}  // namespace island
