/*
 * Checks that the authored HUD works once it is loaded from disk and instantiated in a running
 * world. SetUp copies the content to a temp folder, loads it, plays world H and adds a live copy
 * of T_HUD under the canvas. The tests then raise hub events or click buttons and read the outcome
 * from entities found by their path under the HUD's root. Expected texts, sprites and child
 * positions come from the authored files, so an edit there can fail a test without any code
 * change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "../support/unit_world.hpp"
#include "app/content_world_source.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/engine_types.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/core/time_manager.hpp"
#include "game/economy/debris_main.hpp"
#include "game/economy/game_resource_config_so.hpp"
#include "game/economy/resource_config_so.hpp"
#include "game/first_mono_installer.hpp"
#include "game/player/outfit_config_so.hpp"
#include "game/player/ui_improve_config_so.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/run_state.hpp"
#include "game/ui/ui_grade.hpp"
#include "game/ui/ui_improve.hpp"
#include "game/ui/ui_improve_control.hpp"
#include "game/ui/ui_player.hpp"
#include "game/ui/ui_resource.hpp"
#include "game/ui/ui_resource_config_so.hpp"
#include "game/ui/ui_resource_control.hpp"
#include "game/ui/ui_resource_move.hpp"
#include "game/ui/ui_resource_position.hpp"

namespace {

namespace fs = std::filesystem;

// The authored HUD copied under a canvas of a small world that has the time manager and the pool
// of reward icons, loaded with a registry of exactly the types it uses.
class HudContentTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  void SetUp() override {
    // The random suffix keeps test processes that run side by side out of each other's folders.
    root_ = fs::temp_directory_path() / ("island-hud-" + std::to_string(std::random_device{}()));
    SaveDataManagar::UseDataPath(root_ / "data");
    ResetRunState();
    copyAuthored();
    writeWorld();
    // A record or component type newly used by the copied files needs a line here, ahead of the
    // load that looks it up.
    types_.record<UIImproveConfigSO>();
    types_.record<OutfitConfigSO>();
    types_.record<GameResourceConfigSO>();
    types_.record<ResourceConfigSO>();
    types_.record<UIResourceConfigSO>();
    types_.component<FirstMonoInstaller>();
    types_.component<TimeManager>();
    types_.component<PoolManager>();
    types_.component<PoolDynamicGUI>();
    types_.component<UIPlayer>();
    types_.component<UIResourceControl>();
    types_.component<UIResource>();
    types_.component<UIResourcePosition>();
    types_.component<UIResourceMove>();
    types_.component<UIImproveControl>();
    types_.component<UIImprove>();
    types_.component<UIGrade>();
    engine::registerEngineTypes(types_);
    library_ = std::make_unique<engine::ContentLibrary>(types_);
    // A fatal failure here skips the test body, but TearDown still runs, with source_ and runtime_
    // still null; resetting them is then harmless.
    ASSERT_TRUE(library_->load(root_ / "content")) << problems();
    source_ = std::make_unique<island::ContentWorldSource>(*library_);
    runtime_ = std::make_unique<engine::Runtime>(*source_, engine::Services{});
    runtime_->loadWorld("H");
    // The managers get a frame before the HUD exists, so the time manager and the icon pool are
    // already running when its components are created.
    runtime_->frame(kFrame);
    auto* canvas = world().findFirst<engine::Canvas>(true);
    ASSERT_NE(canvas, nullptr);
    const engine::Entity* authored = library_->templateRoot("T_HUD");
    ASSERT_NE(authored, nullptr);
    hud_ = &world().instantiate(*authored, &canvas->entity(), true);
    // One more frame lets the HUD's own start hooks run before a test touches it.
    frames(1);
  }

  // The runtime uses the source and the source uses the library, so they are released from the
  // user down. The folder goes last.
  void TearDown() override {
    runtime_.reset();
    source_.reset();
    library_.reset();
    fs::remove_all(root_);
  }

  engine::World& world() { return *runtime_->world(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) runtime_->frame(kFrame);
  }
  // Walks one name at a time from the HUD's root; an empty path gives the root itself. For
  // "Level/LevelText" the first part ends at 5 and the next begins at 6; no further slash is
  // found, so the end is clamped to the length, 15, and begin becomes 16, which ends the loop. The
  // path must exist, as the result is a reference.
  engine::Entity& at(const std::string& path) {
    engine::Entity* entity = hud_;
    std::size_t begin = 0;
    while (entity != nullptr && begin < path.size()) {
      const std::size_t end = std::min(path.find('/', begin), path.size());
      const std::string name = path.substr(begin, end - begin);
      engine::Entity* next = nullptr;
      for (std::size_t i = 0; i < entity->childCount(); ++i) {
        // The loop does not stop at a match, so among siblings of one name the last wins. Inactive
        // children are found too, which the checks on closed windows rely on.
        if (entity->child(i)->name() == name) next = entity->child(i);
      }
      entity = next;
      begin = end + 1;
    }
    EXPECT_NE(entity, nullptr) << path;
    return *entity;
  }
  // Gives the library's own instance, so a test can compare sprites by address.
  const engine::Sprite* sprite(const char* id) const {
    return library_->record<engine::Sprite>(id);
  }
  PoolDynamicGUI& pool() { return *world().findFirst<PoolDynamicGUI>(true); }

 private:
  std::string problems() const {
    std::string out;
    for (const auto& p : library_->problems()) out += p.text() + "\n";
    return out;
  }

  void copyAuthored() {
    const fs::path content = ISLAND_CONTENT_DIR;
    fs::create_directories(root_ / "content" / "templates");
    fs::create_directories(root_ / "content" / "config");
    // Without the recursive option only the files directly in sprites are copied, not its
    // subfolders.
    fs::copy(content / "sprites", root_ / "content" / "sprites");
    for (const char* name : {"T_HUD", "T_UIResourceRow", "T_UIResourceMove"}) {
      fs::copy_file(content / "templates" / (std::string(name) + ".json"),
                    root_ / "content" / "templates" / (std::string(name) + ".json"));
    }
    for (const auto& entry : fs::directory_iterator(content / "config")) {
      const std::string name = entry.path().filename().string();
      // Records are chosen by name prefix. A further prefix also calls for its record type in
      // SetUp's registration.
      if (name.starts_with("UI") || name.starts_with("Out_") || name.starts_with("Imp_") ||
          name.starts_with("Res_")) {
        fs::copy_file(entry.path(), root_ / "content" / "config" / name);
      }
    }
  }

  void writeWorld() {
    fs::create_directories(root_ / "content" / "worlds");
    // The HUD is left out of this world because SetUp instantiates it afterwards. The "@" marks a
    // template, here the icon that the pool copies, whereas poolDynamicGUI holds the path of an
    // entity in the world.
    std::ofstream(root_ / "content" / "worlds" / "H.json") << R"({"name": "H", "entities": [
      {"name": "Managers", "children": [
        {"name": "Installer", "components": [{"type": "FirstMonoInstaller"}]},
        {"name": "Time", "components": [{"type": "TimeManager"}]},
        {"name": "PoolManager", "components": [{"type": "PoolManager", "fields": {
          "poolDynamicGUI": "Managers/PoolManager/DynamicGUI"}}],
         "children": [{"name": "DynamicGUI", "components": [{"type": "PoolDynamicGUI",
           "fields": {"_resourceMove": "@T_UIResourceMove"}}]}]}]},
      {"name": "Canvas", "components": [{"type": "engine::Canvas"},
        {"type": "engine::RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}}]}
    ]})";
  }

  // Declared first and so destroyed last, which keeps the log quiet for the whole life of the
  // fixture.
  unit_test_support::QuietLog quiet_;
  fs::path root_;
  engine::TypeRegistry types_;
  std::unique_ptr<engine::ContentLibrary> library_;
  std::unique_ptr<island::ContentWorldSource> source_;
  std::unique_ptr<engine::Runtime> runtime_;

 protected:
  // Owned by the world, so it is valid from the end of SetUp until TearDown resets the runtime.
  engine::Entity* hud_ = nullptr;
};

TEST_F(HudContentTest, TheWindowsAreCreatedThenPutAwayAndTheCountersUseTheAuthoredRow) {
  for (const char* window : {"LevelUp", "RareCrystalPanel", "inter_after_chest"}) {
    EXPECT_FALSE(at(window).activeSelf()) << window;
  }
  // Only the inner Prompt is closed. Its parent has to stay active so that its component goes on
  // hearing level changes.
  EXPECT_FALSE(at("RatingPrompt/Prompt").activeSelf());
  EXPECT_TRUE(at("RatingPrompt").activeSelf()) << "it listens for the level number";
  // The text means "Level 1", the level shown when the data folder holds no saves.
  EXPECT_EQ(at("Level/LevelText").getComponent<engine::Text>()->text(), "等级 1");

  // The first report of a resource adds its row at once, without a frame in between. In the row,
  // child 0 is the icon and child 1 the amount.
  EventManager::OnUpdateResourceGUI.raise("wood", sprite("Spr_Wood"), 7);
  engine::Entity& list = at("Resources/List");
  ASSERT_EQ(list.childCount(), 1u);
  const engine::Entity& row = *list.child(0);
  EXPECT_EQ(row.child(0)->getComponent<engine::Image>()->sprite(), "Spr_Wood");
  EXPECT_EQ(row.child(1)->getComponent<engine::Text>()->text(), "7");
}

TEST_F(HudContentTest, TheChoiceDealsTheAuthoredImprovementsOnThreeCards) {
  at("LevelUp").getComponent<UIImproveControl>()->RandomBoost();
  // Twenty frames make one second of frame time, by which the window must be open and the clock
  // stopped.
  frames(20);
  EXPECT_EQ(world().runtime().time().timeScale(), 0.0f);
  for (const char* card : {"LevelUp/Cards/Card0", "LevelUp/Cards/Card1", "LevelUp/Cards/Card2"}) {
    SCOPED_TRACE(card);
    engine::Entity& entity = at(card);
    EXPECT_TRUE(entity.activeSelf());
    EXPECT_FALSE(entity.child(1)->getComponent<engine::Text>()->text().empty());
    // A search that may match only at position 0 returns 0 exactly when the text starts with a
    // plus sign.
    EXPECT_EQ(entity.child(2)->getComponent<engine::Text>()->text().rfind("+", 0), 0u);
  }
  ASSERT_TRUE(at("LevelUp/Cards/Card1").getComponent<engine::Button>()->click());
  EXPECT_FALSE(at("LevelUp").activeSelf());
  // The clock must be back at 1 here, or the zero checked after the rating prompt would not show
  // that the prompt stopped it.
  EXPECT_EQ(world().runtime().time().timeScale(), 1.0f);

  EventManager::OnChangeLevel.raise(2);  // the authored level number of the rating prompt
  EXPECT_TRUE(at("RatingPrompt/Prompt").activeSelf());
  EXPECT_EQ(world().runtime().time().timeScale(), 0.0f);
}

// A reward flies from the reward point to its resource's slot at 5 units a second, then parks
// under the pool for the next reward; a resource without a slot sends nothing.
TEST_F(HudContentTest, RewardIconsFlyToTheirSlotAndGoBackToThePool) {
  engine::Transform& start = at("RewardFlights/RewardPoint").transform();
  engine::Transform& slot = at("RewardFlights/Slot1").transform();  // wood
  // The slot is moved to exactly 1 unit from the start, so the flight's length does not depend on
  // the authored layout.
  slot.setPosition(start.position() + glm::vec3(1.0f, 0.0f, 0.0f));

  EventManager::OnTakeReward.raise("ruby");
  // Inactive icons are searched as well, so this also shows that the pool creates none ahead of
  // the first reward.
  EXPECT_EQ(world().findFirst<UIResourceMove>(true), nullptr);

  UIResourceMove* first = nullptr;
  // The first round makes the pool create an icon; the second must get that same one back, reset
  // to the start point.
  for (int reward = 0; reward < 2; ++reward) {
    SCOPED_TRACE(reward);
    EventManager::OnTakeReward.raise("wood");
    // Only active icons are counted here, so one parked under the pool would not show up.
    const auto flying = world().findAll<UIResourceMove>(false);
    ASSERT_EQ(flying.size(), 1u);
    UIResourceMove* icon = flying[0];
    if (first == nullptr) first = icon;
    EXPECT_EQ(icon, first) << "the parked icon is used again";
    EXPECT_EQ(icon->entity().getComponentInChildren<engine::SpriteRenderer>(true)->sprite(),
              sprite("Spr_Wood"));
    // No frame has run since the event, so the icon must be placed at the reward point at once. In
    // the second round this proves that it does not start from where it was parked.
    EXPECT_EQ(icon->transform().position(), start.position());
    frames(3);
    // At 5 units a second a 0.05 s frame covers 0.25, so three frames cover 0.75 of the 1 unit and
    // leave 0.25.
    EXPECT_NEAR(glm::length(slot.position() - icon->transform().position()), 0.25f, 1e-4f);
    // The fourth frame covers the remaining 0.25, and the fifth leaves room for the arrival to be
    // noticed and the icon to be parked.
    frames(2);
    EXPECT_FALSE(icon->entity().activeSelf());
    EXPECT_EQ(icon->entity().parent(), &pool().entity());
  }
}

}  // namespace
