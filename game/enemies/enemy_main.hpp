#pragma once
// The main component every enemy kind derives from: a unit that yields resources like a tree,
// and on top of that wakes and sleeps with the camera's distance, gives up its part in the fight
// while the hero's control is taken away, and when killed pays experience, coins, sometimes a rare
// crystal, and comes back where it fell after its cool-down.
#include <cstdint>
#include <optional>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/calculate.hpp"
#include "game/economy/game_resource.hpp"
#include "game/economy/game_resource_component.hpp"
#include "game/enemies/enemy_config_so.hpp"

class EnemyAttack;
class EnemyMove;
class EnemyZoneDetect;
class EnemyAnimationEvent;
class EnemyGUI;
class EnemyVisual;
class GameResourceManager;
class PoolManager;

class EnemyMain : public GameResourceComponent::Main {
 public:
  static constexpr const char* _animDeath = "Death";

  // Each kind answers from its own typed record, also before its creation step.
  virtual const EnemyConfigSO* enemyConfigSO() const { return nullptr; }
  const GameResourceConfigSO* gameResourceConfigSO() const override { return enemyConfigSO(); }
  GameResource::Enemy::Data data;
  std::uint32_t expirience() const { return _expirience; }

  void ChangeState(TypeState typeofState) override;
  void Die() override;
  // Gives the movement and the attack a target, or none.
  virtual void UpdateTarget(BaseUnitComponent::Main* target);
  void Death() { ChangeState(TypeState::die); }
  // Far from the camera an enemy neither thinks nor shows its bar.
  void ActiveScript(bool isActive);
  void OnEndDeath();
  void OnActiveControlInPlayer(bool isActive);
  void OnPlayerDied();

  EnemyAttack* enemyAttack() const { return _enemyAttack; }
  EnemyMove* enemyMove() const { return _enemyMove; }
  EnemyZoneDetect* enemyZoneDetect() const { return _enemyZoneDetect; }
  EnemyAnimationEvent* enemyAnimationEvent() const { return _enemyAnimationEvent; }
  EnemyGUI* enemyGUI() const { return _enemyGUI; }

  static constexpr auto fields() {
    using C = EnemyMain;
    return std::tuple_cat(
        GameResourceComponent::Main::fields(),
        std::tuple{engine::injected("_poolManager", &C::_poolManager),
                   engine::injected("_gameResourceManager", &C::_gameResourceManager),
                   engine::field("_revivelEffect", &C::_revivelEffect),
                   engine::field("_disappearanceEffect", &C::_disappearanceEffect)});
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void StartInit() override;

  PoolManager* _poolManager = nullptr;
  GameResourceManager* _gameResourceManager = nullptr;
  // Authored with the model; the enemy's code does not drive them.
  engine::Ref<engine::ParticleSystem> _revivelEffect;
  engine::Ref<engine::ParticleSystem> _disappearanceEffect;
  EnemyAttack* _enemyAttack = nullptr;
  EnemyMove* _enemyMove = nullptr;
  EnemyZoneDetect* _enemyZoneDetect = nullptr;
  EnemyAnimationEvent* _enemyAnimationEvent = nullptr;
  EnemyGUI* _enemyGUI = nullptr;
  std::optional<Calculate::RandomVector> _randomVector;
  std::uint32_t _expirience = 0;

 private:
  void DropRareCrystal();
  void DropDebris(int wholeMaxHealth);
  void PlaceRevivelParticle();

  EnemyVisual* _enemyVisual = nullptr;
};
