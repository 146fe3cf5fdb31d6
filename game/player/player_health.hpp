#pragma once
// The hero's health, as far as its numbers go: a base maximum plus what the worn pieces give,
// protection, vampirism and regeneration read from the body armour and the helmet, wearing those
// pieces and passing improvements on to them.
#include <map>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/enums.hpp"
#include "game/core/outfit_data.hpp"
#include "game/player/outfit_main.hpp"
#include "game/player/player_attack.hpp"
#include "game/player/player_improve.hpp"
#include "game/units/health.hpp"

class LevelManager;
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
  OutfitMain* outfit(TypeOutfit typeofOutfit) const;

  void OnEnableOutfit(TypeOutfit typeofOutfit);
  void Improve(const Outfit::Data& data);
  // The location's spawn: the hidden hero appears with a revival effect above him.
  void OnSpawnPlayer();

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

  LevelManager* _levelManager = nullptr;
  PoolManager* _poolManager = nullptr;
  engine::Ref<PlayerMain> _playerComponent;
  std::vector<engine::Ref<OutfitMain>> _outfitComponents;
  engine::Ref<engine::ParticleSystem> _healingCampEffect;

 private:
  engine::Ref<PlayerImprove> _playerImprove;
  engine::Ref<PlayerAttack> _playerAttack;
  float _intervalRegen = 0.0f;
  float _increaseRegeneration = 1.0f;
  std::map<TypeOutfit, engine::Ref<OutfitMain>> _typeofOutfitDict;
};
