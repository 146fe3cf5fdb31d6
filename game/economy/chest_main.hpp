#pragma once
// A chest in the world, guarded by an enemy: once the guard is dead the hero opens it by walking
// in (its detection does that), and its reward is announced with OnChest. The reward is kept here
// for the chest's window.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/economy/chest_config_so.hpp"
#include "game/economy/chest_data.hpp"
#include "game/units/main.hpp"

class PoolManager;

class ChestMain : public BaseUnitComponent::Main {
 public:
  const ChestConfigSO* chestConfigSO() const { return _chestConfigSO; }
  // The guard; null for a chest nobody guards.
  BaseUnitComponent::Main* enemyMain() const { return _enemyMain.get(); }
  const Chest::Data& data() const { return _data; }

  static constexpr auto fields() {
    using C = ChestMain;
    return std::tuple_cat(BaseUnitComponent::Main::fields(),
                          std::tuple{engine::injected("_poolManager", &C::_poolManager),
                                     engine::field("chestConfigSO", &C::_chestConfigSO),
                                     engine::field("enemyMain", &C::_enemyMain)});
  }

 protected:
  void onEnable() override;
  void onStart() override { Init(); }
  void Init();

  PoolManager* _poolManager = nullptr;  // lives as long as the world
  const ChestConfigSO* _chestConfigSO = nullptr;
  // The guarding enemy.
  engine::Ref<BaseUnitComponent::Main> _enemyMain;
  Chest::Data _data;
};
