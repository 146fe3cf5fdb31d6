#pragma once
// The quest chain's task lists, one per kind. Each list is walked in order, one entry per task of
// that kind completed, and starts again at its first entry after the last.
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/config_record.hpp"
#include "engine/content/fields.hpp"
#include "game/core/enums.hpp"
#include "game/economy/game_resource_config_so.hpp"
#include "game/economy/resource_config_so.hpp"

class QuestConfigSO : public engine::ConfigRecord {
 public:
  // What every task entry holds: its text, the count to reach and the reward.
  struct Task {
    std::string description;
    int amount = 0;
    // Any resource record: coins have no harvest record of their own.
    const GameResourceConfigSO* rewardResource = nullptr;
    int rewardAmount = 0;

    static constexpr auto fields() {
      return std::tuple{engine::field("description", &Task::description),
                        engine::field("amount", &Task::amount),
                        engine::field("rewardResource", &Task::rewardResource),
                        engine::field("rewardAmount", &Task::rewardAmount)};
    }
  };
  struct Enemy : Task {};
  struct Location : Task {};
  struct Tradesman : Task {};
  // A harvest task counts only the objects of its target resource.
  struct Resource : Task {
    const ResourceConfigSO* target = nullptr;

    static constexpr auto fields() {
      return std::tuple_cat(std::tuple{engine::field("target", &Resource::target)}, Task::fields());
    }
  };

  std::vector<Enemy> enemies;
  std::vector<Location> locaitons;
  std::vector<Resource> resources;
  std::vector<Tradesman> tradesmens;

  // How many entries the kind's list holds; 0 for Nothing.
  int count(TypeQuest kind) const;
  // The entry of the kind's list at the index; null for Nothing, an empty list or an index
  // outside the list.
  const Task* task(TypeQuest kind, int index) const;

  static constexpr auto fields() {
    using C = QuestConfigSO;
    return std::tuple{
        engine::field("enemies", &C::enemies), engine::field("locaitons", &C::locaitons),
        engine::field("resources", &C::resources), engine::field("tradesmens", &C::tradesmens)};
  }
};
