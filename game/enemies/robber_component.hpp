#pragma once
// The robber: a swordsman whose blows also steal from the hero's inventory. What he stole since
// his last death he gives back when killed.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/particle_system.hpp"
#include "game/enemies/robber_config_so.hpp"
#include "game/enemies/swordsman_main.hpp"

class RobberAttack;

class RobberComponent : public SwordsmanMain {
 public:
  const SwordsmanConfigSO* swordsmanConfigSO() const override { return _robberConfigSO; }
  const RobberConfigSO* robberConfigSO() const { return _robberConfigSO; }
  int increaseAmountTakeGold() const { return _increaseAmountTakeGold; }
  int currentAmountTakeGold() const { return _currentAmountTakeGold; }

  void Die() override;
  // A blow landed: steal, when the hero has enough.
  void OnApplyDamage();

  static constexpr auto fields() {
    using C = RobberComponent;
    return std::tuple_cat(EnemyMain::fields(),
                          std::tuple{engine::field("robberConfigSO", &C::_robberConfigSO),
                                     engine::field("_moneyCoinsEffect", &C::_moneyCoinsEffect)});
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void StartInit() override;

  const RobberConfigSO* _robberConfigSO = nullptr;
  engine::Ref<engine::ParticleSystem> _moneyCoinsEffect;
  int _increaseAmountTakeGold = 0;  // stolen per blow
  int _currentAmountTakeGold = 0;   // stolen since the last death

 private:
  void ShowStolenPieces();

  RobberAttack* _robberAttack = nullptr;
};
