#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/content/content_library.hpp"
#include "engine/content/json_text.hpp"
#include "engine/content/type_registry.hpp"
#include "game/economy/game_resource_config_so.hpp"
#include "game/quests/quest_config_so.hpp"
#include "game/register_types.hpp"

namespace {

namespace fs = std::filesystem;

// The names of the resources whose reward icons the HUD flies to a counter, from its template.
std::set<std::string> flownRewards(const engine::ContentLibrary& library) {
  std::set<std::string> names;
  const engine::Json hud =
      engine::Json::parse(std::ifstream(fs::path(ISLAND_CONTENT_DIR) / "templates" / "T_HUD.json"));
  for (const auto& child : hud.at("children")) {
    for (const auto& component : child.at("components")) {
      if (component.at("type") != "UIResourcePosition") continue;
      for (const auto& entry : component.at("fields").at("_resources")) {
        const auto* config =
            library.record<GameResourceConfigSO>(entry.at("config").get<std::string>());
        if (config != nullptr) names.insert(config->data().resourceName);
      }
    }
  }
  return names;
}

// The shipped task lists: no kind without a task (its events would count nothing), no task that
// is done before it starts, locations and tradesmen one at a time (there are only a few of them,
// and a task of theirs drawn once none is left stalls the chain), harvest tasks with a target,
// and every reward one that the HUD flies to its counter.
TEST(QuestContent, TheTaskListsCanAllBeCompletedAndPaid) {
  engine::TypeRegistry types;
  RegisterGameTypes(types);
  engine::ContentLibrary library(types);
  ASSERT_TRUE(library.load(ISLAND_CONTENT_DIR));
  const auto* quests = library.record<QuestConfigSO>("Quest_Main");
  ASSERT_NE(quests, nullptr);
  const std::set<std::string> flown = flownRewards(library);
  ASSERT_FALSE(flown.empty());

  for (const TypeQuest kind :
       {TypeQuest::location, TypeQuest::enemy, TypeQuest::tradesman, TypeQuest::resource}) {
    SCOPED_TRACE(ToName(kind));
    ASSERT_GE(quests->count(kind), 1);
    for (int i = 0; i < quests->count(kind); ++i) {
      SCOPED_TRACE(i);
      const QuestConfigSO::Task& task = *quests->task(kind, i);
      EXPECT_FALSE(task.description.empty());
      EXPECT_GE(task.amount, 1);
      if (kind == TypeQuest::location || kind == TypeQuest::tradesman) {
        EXPECT_EQ(task.amount, 1);
      }
      ASSERT_NE(task.rewardResource, nullptr);
      EXPECT_GT(task.rewardAmount, 0);
      EXPECT_EQ(flown.count(task.rewardResource->data().resourceName), 1u);
      if (kind == TypeQuest::resource) {
        EXPECT_NE(quests->resources[static_cast<std::size_t>(i)].target, nullptr);
      }
    }
  }
}

}  // namespace
