#pragma once
// The hero's attack, as far as its numbers go: the tool outfits it holds, the swing speeds and
// targets per swing, what improvements do to them and the attack-speed boost.
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/content/ref_codec.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/enums.hpp"
#include "game/player/boost_data.hpp"
#include "game/player/outfit_data.hpp"
#include "game/player/outfit_main.hpp"
#include "game/player/player_improve.hpp"
#include "game/player/player_main.hpp"
#include "game/units/attack.hpp"

class PlayerAttack : public BaseUnitComponent::Attack {
 public:
  static constexpr const char* _sword = "Sword";
  static constexpr const char* _axeName = "Axe";
  static constexpr const char* _pickName = "Pick";
  static constexpr const char* _speedAttackName = "SpeedAttack";

  // The registered tool outfit of that kind, or null.
  OutfitMain* weapon(TypeWeapon typeofWeapon) const;
  float speedAttackSwordAnim() const { return _speedAttackSwordAnim; }
  float speedAttackAxeAnim() const { return _speedAttackAxeAnim; }
  float speedAttackPickAnim() const { return _speedAttackPickAnim; }
  std::uint32_t lifeOnHit() const { return _lifeOnHit; }
  bool isBoost() const { return _isBoost; }

  void OnEnableOutfit(TypeOutfit typeofOutfit);
  void OnImprove(const Outfit::Data& data);
  void OnBoost(const Boost::Data& data);

  static constexpr auto fields() {
    using C = PlayerAttack;
    return std::tuple_cat(Attack::fields(),
                          std::tuple{engine::field("_playerComponent", &C::_playerComponent),
                                     engine::field("_weapons", &C::_weapons),
                                     engine::field("_slashEffect", &C::_slashEffect),
                                     engine::field("_criticalDamage", &C::_criticalDamage)});
  }

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Routine SpeedBoost(float multiplication, float cooldown);
  void EndSpeedBoost();

 protected:
  engine::Ref<PlayerMain> _playerComponent;
  std::vector<engine::Ref<OutfitMain>> _weapons;
  std::vector<engine::Ref<engine::ParticleSystem>> _slashEffect;
  float _criticalDamage = 0.0f;

 private:
  engine::Ref<PlayerImprove> _playerImprove;
  std::map<TypeWeapon, engine::Ref<OutfitMain>> _typeofWeaponDict;
  std::uint32_t _lifeOnHit = 0;
  bool _isBoost = false;
  float _speedAttackSwordAnim = 1.0f;
  float _speedAttackAxeAnim = 1.0f;
  float _speedAttackPickAnim = 1.0f;
  // What the running boost added to each swing speed.
  float _boostSword = 0.0f;
  float _boostAxe = 0.0f;
  float _boostPick = 0.0f;
};
