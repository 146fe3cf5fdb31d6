#pragma once
// The hero's health: a base maximum plus what the body armour gives, hits reduced by the armour's
// protection, healing from the helmet's vampirism and regeneration (multiplied in healing camps),
// poison over time, and the refill and clean slate of a revival. Also wears the armour pieces and
// passes improvements on to them.
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/fields.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/calculate.hpp"
#include "game/core/enums.hpp"
#include "game/core/outfit_data.hpp"
#include "game/player/outfit_main.hpp"
#include "game/player/player_attack.hpp"
#include "game/player/player_improve.hpp"
#include "game/units/health.hpp"

class LevelManager;
class PlayerDetect;
class PlayerMain;
class PoolManager;

class PlayerHealth : public BaseUnitComponent::Health {
 public:
  float maxHealth() const override;
  // Sets the base maximum; the pieces' bonus comes on top.
  void setMaxHealth(float value) override;
  void setHealth(float value) override;
  bool isLifing() const override;

  // The first matching entry of the registered piece of that kind; 0 without one. Pieces count
  // whether worn or not.
  float amount(TypeOutfit typeofOutfit, TypeImprove typeofImprove) const;
  float protection() const { return amount(TypeOutfit::bodyArmor, TypeImprove::protection); }
  float vampirism() const { return amount(TypeOutfit::helmet, TypeImprove::vampirism); }
  // A percentage of maximum health per tick, raised by healing camps.
  float regeneration() const {
    return amount(TypeOutfit::helmet, TypeImprove::regeneration) * _increaseRegeneration;
  }
  float increaseRegeneration() const { return _increaseRegeneration; }
  float healingCamp() const { return _healingCamp; }
  bool isDamageOverTime() const { return _isDamageOverTime; }
  OutfitMain* outfit(TypeOutfit typeofOutfit) const;

  // Protection absorbs its share of `damage` (never more than the whole hit); the critical part
  // always comes through.
  void TakeDamage(float damage, float criticalDamage) override;
  void Vampirism(float damage);
  // Entering (positive) or leaving (negative) a camp. What leaves is never more than the camps
  // still add, so a bonus already cleared by a revival is not taken off a second time.
  void OnHealingCamp(float amount);
  void OnState(TypeState typeState);
  void OnEnableOutfit(TypeOutfit typeofOutfit);
  void Improve(const Outfit::Data& data);

  static constexpr auto fields() {
    using C = PlayerHealth;
    return std::tuple_cat(Health::fields(),
                          std::tuple{engine::injected("_levelManager", &C::_levelManager),
                                     engine::injected("_poolManager", &C::_poolManager),
                                     engine::field("_playerComponent", &C::_playerComponent),
                                     engine::field("_outfitComponents", &C::_outfitComponents),
                                     engine::field("_healingCampEffect", &C::_healingCampEffect)});
  }
  // What the health works out while the game runs, read by name (scenarios).
  static constexpr auto values() {
    using C = PlayerHealth;
    return std::tuple{engine::value("health", &C::health),
                      engine::value("maxHealth", &C::maxHealth),
                      engine::value("protection", &C::protection),
                      engine::value("vampirism", &C::vampirism),
                      engine::value("regeneration", &C::regeneration),
                      engine::value("isLifing", &C::isLifing),
                      engine::value("isImmortality", &C::isImmortality)};
  }

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  engine::Routine DamageOverTimeRoutine(float damage, float interval, float duration) override;

  LevelManager* _levelManager = nullptr;
  PoolManager* _poolManager = nullptr;
  engine::Ref<PlayerMain> _playerComponent;
  std::vector<engine::Ref<OutfitMain>> _outfitComponents;
  engine::Ref<engine::ParticleSystem> _healingCampEffect;

 private:
  void Regeneration();
  void ShowText(TypeText typeofText, float amount, const glm::vec3& position);
  // A spot around the hero's head: ±0.5 across, 2 to 3 up.
  glm::vec3 TextPosition();

  engine::Ref<PlayerImprove> _playerImprove;
  engine::Ref<PlayerAttack> _playerAttack;
  engine::Ref<PlayerDetect> _playerDetect;
  std::optional<Calculate::RandomVector> _randomVector;
  float _countRegen = 0.0f;     // seconds gathered towards the next tick
  float _intervalRegen = 0.0f;  // seconds between ticks
  float _increaseRegeneration = 1.0f;
  float _healingCamp = 0.0f;  // what the camps add now; never below 0
  std::map<TypeOutfit, engine::Ref<OutfitMain>> _typeofOutfitDict;
  // Revival refills to the maximum, which is only read on the first frame; the hero's model
  // is shown (a revival request) before that.
  bool _isStarted = false;
};
