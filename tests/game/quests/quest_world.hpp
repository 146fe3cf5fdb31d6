#pragma once
// A world "W" with the inventory (coin, wood, crystal), the time manager and a canvas that holds
// the shipped quest controller (template T_UIQuest, with its window and the card T_UIQuestCard).
// Each test authors the task lists as the record "Quest_Main" the controller names. A journal
// keeps the card's payments and the chain's saves with the unscaled time they came at. Frames are
// 0.01 s, so the chain's waits are met within a frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../support/content_run.hpp"
#include "../support/unit_world.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/quests/quest_control.hpp"
#include "game/quests/quest_control_data2.hpp"
#include "game/run_state.hpp"
#include "game/ui/ui_quest.hpp"

namespace quest_test_support {

// What the chain and its card announce, with the unscaled time each came at.
class QuestJournal {
 public:
  explicit QuestJournal(const engine::Time& time) : time_(&time) {
    EventManager::OnTakeReward.subscribe(this, &QuestJournal::OnTakeReward);
    EventManager::OnTapUIQuest.subscribe(this, &QuestJournal::OnTapUIQuest);
    SaveDataManagar::OnSaved.subscribe(this, &QuestJournal::OnSaved);
  }
  ~QuestJournal() {
    EventManager::OnTakeReward.unsubscribe(this, &QuestJournal::OnTakeReward);
    EventManager::OnTapUIQuest.unsubscribe(this, &QuestJournal::OnTapUIQuest);
    SaveDataManagar::OnSaved.unsubscribe(this, &QuestJournal::OnSaved);
  }
  QuestJournal(const QuestJournal&) = delete;
  QuestJournal& operator=(const QuestJournal&) = delete;

  struct Piece {
    std::string resourceName;
    double at = 0.0;
    std::string price;  // the card's count-down as the piece went out
  };

  std::vector<Piece> pieces;
  std::vector<double> taps;
  int questSaves = 0;
  // Read when a piece goes out: the card's price text then.
  std::function<std::string()> priceText;

 private:
  void OnTakeReward(const std::string& name) {
    pieces.push_back({name, time_->unscaledTime(), priceText ? priceText() : std::string()});
  }
  void OnTapUIQuest() { taps.push_back(time_->unscaledTime()); }
  void OnSaved(const std::string& key, const engine::Json&) {
    if (key == QuestControl::_keySave) ++questSaves;
  }

  const engine::Time* time_;
};

class QuestWorldTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.01f;
  static constexpr const char* kCard = "Canvas/Quests/Holder/T_UIQuestCard";

  void SetUp() override {
    SaveDataManagar::UseDataPath(run_.root() / "data");
    ResetRunState();
    std::filesystem::create_directories(run_.root() / "content");
    std::filesystem::copy(run_.authored() / "sprites", run_.root() / "content" / "sprites",
                          std::filesystem::copy_options::recursive);
    run_.copyAuthored("config", [](const std::string& name) { return name.starts_with("Res_"); });
    run_.copyAuthored("templates", [](const std::string& name) {
      return name == "T_UIQuest.json" || name == "T_UIQuestCard.json";
    });
    writeWorld();
  }
  void TearDown() override {
    journal.reset();
    ResetRunState();
  }

  // The task lists, as the members of the record's fields, e.g.
  // R"("enemies": [{"amount": 5, "rewardResource": "Res_Coin", "rewardAmount": 10}])"; the kinds
  // not named get one entry of amount 3 that pays 1 coin.
  ::testing::AssertionResult start(const std::string& lists) {
    run_.write("content/config/Quest_Main.json", R"({"type": "QuestConfigSO", "id": "Quest_Main",
      "fields": {)" + withEveryKind(lists) + "}}");
    auto started = run_.start(kFrame);
    if (started) found();
    return started;
  }
  // A relaunch over the same data folder.
  void restart() {
    journal.reset();
    run_.restart(kFrame);
    found();
  }

  engine::World& world() { return run_.world(); }
  engine::Time& time() { return run_.runtime().time(); }
  double now() { return run_.runtime().time().unscaledTime(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) run_.runtime().frame(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  // Runs frames until `done` holds, for at most `limit` seconds; whether it came to hold.
  bool until(const std::function<bool()>& done, double limit = 10.0) {
    for (double waited = 0.0; waited < limit; waited += kFrame) {
      if (done()) return true;
      run_.runtime().frame(kFrame);
    }
    return done();
  }

  static void raise(TypeQuest type, const std::string& name = std::string()) {
    EventManager::OnQuest.raise(type, name);
  }
  static void raise(TypeQuest type, int times, const std::string& name = std::string()) {
    for (int i = 0; i < times; ++i) raise(type, name);
  }

  const QuestControlData2& record() const { return control->data2(); }
  std::optional<QuestControlData2> saved() const {
    if (!SaveDataManagar::CheckData(QuestControl::_keySave)) return std::nullopt;
    return SaveDataManagar::Load<QuestControlData2>(QuestControl::_keySave);
  }
  int coins() const { return inventory->resourceCount("coin"); }

  engine::Entity& at(const std::string& path) {
    engine::Entity* found = world().findEntity(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  engine::Entity& holder() { return at("Canvas/Quests/Holder"); }
  engine::Entity& window() { return at("Canvas/Quests/Window"); }
  std::string cardText(const std::string& child) {
    return at(std::string(kCard) + "/" + child).getComponent<engine::Text>()->text();
  }
  engine::Image& bar() {
    return *at(std::string(kCard) + "/Bar/Fill").getComponent<engine::Image>();
  }
  bool doneShown() { return at(std::string(kCard) + "/Done").activeSelf(); }
  engine::Button& rewardButton() {
    return *at(std::string(kCard) + "/Reward").getComponent<engine::Button>();
  }

  QuestControl* control = nullptr;
  UIQuest* card = nullptr;
  GameResourceManager* inventory = nullptr;
  std::optional<QuestJournal> journal;

 private:
  static std::string withEveryKind(const std::string& lists) {
    std::string all = lists;
    for (const char* kind : {"enemies", "locaitons", "tradesmens"}) {
      if (lists.find(std::string("\"") + kind + "\"") != std::string::npos) continue;
      if (!all.empty()) all += ", ";
      all += std::string("\"") + kind +
             R"(": [{"amount": 3, "rewardResource": "Res_Coin", "rewardAmount": 1}])";
    }
    if (lists.find("\"resources\"") == std::string::npos) {
      if (!all.empty()) all += ", ";
      all += R"("resources": [{"target": "Res_Wood", "amount": 3, "rewardResource": "Res_Coin",
                               "rewardAmount": 1}])";
    }
    return all;
  }

  void found() {
    control = world().findFirst<QuestControl>(true);
    card = control != nullptr ? control->baseQuest() : nullptr;
    inventory = world().findFirst<GameResourceManager>(true);
    journal.emplace(run_.runtime().time());
    if (card != nullptr) {
      journal->priceText = [this] { return cardText("Reward/Price"); };
    }
  }

  void writeWorld() {
    run_.write("content/worlds/W.json", R"({"name": "W", "entities": [
      {"name": "Managers", "children": [
        {"name": "Installer", "components": [{"type": "FirstMonoInstaller"}]},
        {"name": "Time", "components": [{"type": "TimeManager"}]},
        {"name": "Inventory", "components": [{"type": "GameResourceManager", "fields": {
          "resourceConfigSOs": ["Res_Coin", "Res_Wood", "Res_Crystal"]}}]}]},
      {"name": "Canvas", "components": [
        {"type": "engine::Canvas", "fields": {"referenceResolution": [1080, 1920]}},
        {"type": "engine::RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}}],
       "children": [{"name": "Quests", "template": "T_UIQuest"}]}]})");
  }

  unit_test_support::QuietLog quiet_;
  unit_test_support::ContentRun run_{"island-quests-"};
};

}  // namespace quest_test_support
