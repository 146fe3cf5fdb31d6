#pragma once
// The hero's main component: owns the saved progression record, turns experience into levels and
// tells the HUD, shows the boost effects while a boost runs, takes control away from the player
// and gives it back for cut-scenes, ships, ladders and victory, and runs death and revival.
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/boost_data.hpp"
#include "game/player/player_config_so.hpp"
#include "game/player/player_data.hpp"
#include "game/units/main.hpp"

class FogManager;
class LevelManager;
class PlayerAnimationEvent;
class PoolManager;
class TimeManager;

class PlayerMain : public BaseUnitComponent::Main {
 public:
  static constexpr const char* keySave = "playerData";
  static constexpr const char* _deathName = "Death";
  static constexpr const char* _ladderName = "Ladder";

  const PlayerConfigSO* playerConfigSO() const { return _playerConfigSO; }
  Player::Data& data() { return _data; }
  const Player::Data& data() const { return _data; }

  void Init();
  void AddExpirience(std::uint32_t amount);
  void SaveData() const;
  void OnBoost(const Boost::Data& data);

  // Control is handed over through the states: `disable` takes it, `Nothing` gives it back.
  void OnActiveControlInPlayer(bool isActive);
  void OnShip(bool isActive);
  void OnLadder(bool isActive);
  void OnVictory();

  // Death and revival. The spawn of the start location shows the waiting hero; the end of the
  // death clip starts the way back, which ends in a revival request.
  void Die() override;
  void OnSpawnPlayer();
  void OnEndDeath();
  void OnState(TypeState typeState);
  void Respawn() { ChangeState(TypeState::die); }

  engine::Event<float, float> onTakeExpirience;  // current, target
  engine::Event<std::uint32_t> onTakeLevel;
  engine::Event<std::uint32_t> onLevel;

  static constexpr auto fields() {
    using C = PlayerMain;
    return std::tuple_cat(Main::fields(),
                          std::tuple{engine::injected("_fogManager", &C::_fogManager),
                                     engine::injected("_timeManager", &C::_timeManager),
                                     engine::injected("_poolManager", &C::_poolManager),
                                     engine::injected("_levelManager", &C::_levelManager),
                                     engine::field("playerConfigSO", &C::_playerConfigSO),
                                     engine::field("_levelUpEffect", &C::_levelUpEffect),
                                     engine::field("_smokeTrailEffect", &C::_smokeTrailEffect),
                                     engine::field("_boostEffects", &C::_boostEffects)});
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;

 private:
  engine::Routine ShowBoostEffects(float cooldown);
  engine::Routine RevivalRoutine();
  void ShowRevivelEffect();
  void ActiveBoostEffects(bool isActive);
  void ShowExpirienceText(std::uint32_t amount);
  void SetAnimationBool(const char* name, bool value);

 protected:
  FogManager* _fogManager = nullptr;
  TimeManager* _timeManager = nullptr;
  PoolManager* _poolManager = nullptr;
  LevelManager* _levelManager = nullptr;
  const PlayerConfigSO* _playerConfigSO = nullptr;
  engine::Ref<engine::ParticleSystem> _levelUpEffect;
  engine::Ref<engine::ParticleSystem> _smokeTrailEffect;
  std::vector<engine::Ref<engine::ParticleSystem>> _boostEffects;

 private:
  Player::Data _data;
  PlayerAnimationEvent* subscribedRelay_ = nullptr;
};
