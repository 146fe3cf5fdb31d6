#pragma once
// The hero's attack: groups the detected units by resource, takes the tool the group needs,
// swings, and on each swing's hit frame damages up to `lifeOnHit` of them. Also what improvements
// do to the swing numbers and the attack-speed boost.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/render/particle_system.hpp"
#include "game/core/boost_data.hpp"
#include "game/core/enums.hpp"
#include "game/core/outfit_data.hpp"
#include "game/core/update_order.hpp"
#include "game/economy/game_resource_health.hpp"
#include "game/player/outfit_main.hpp"
#include "game/player/player_improve.hpp"
#include "game/units/attack.hpp"

class PlayerMain;

class PlayerAnimationEvent;
class PlayerDetect;

class PlayerAttack : public BaseUnitComponent::Attack {
 public:
  static constexpr const char* _sword = "Sword";
  static constexpr const char* _axeName = "Axe";
  static constexpr const char* _pickName = "Pick";
  static constexpr const char* _speedAttackName = "SpeedAttack";

  bool isAttack() const override;
  // The registered tool outfit of that kind, or null.
  OutfitMain* weapon(TypeWeapon typeofWeapon) const;
  OutfitMain* mainWeapon() const { return _mainWeapon; }
  const std::string& attackName() const { return _attackName; }
  const std::string& targetResourceName() const { return _targetResourceName; }
  const std::vector<engine::Ref<GameResourceComponent::Health>>& targetUnits() const {
    return _targetUnits;
  }
  // After the detector: this frame's targets, not the last frame's.
  int updateOrder() const override { return UpdateOrder::heroAttack; }
  float speedAttackSwordAnim() const { return _speedAttackSwordAnim; }
  float speedAttackAxeAnim() const { return _speedAttackAxeAnim; }
  float speedAttackPickAnim() const { return _speedAttackPickAnim; }
  std::uint32_t lifeOnHit() const { return _lifeOnHit; }
  bool isBoost() const { return _isBoost; }
  // A fresh roll: the sword's critical bonus 35 % of the time, else 0.
  float criticalDamage();

  void OnState(TypeState typeState);
  void OnDetectResource(const std::vector<GameResourceComponent::Main*>& components);
  void ApplyDamage();
  void EndApplyDamage();
  void OnEnableOutfit(TypeOutfit typeofOutfit);
  void OnImprove(const Outfit::Data& data);
  void OnBoost(const Boost::Data& data);

  engine::Event<float> onVampirisim;

  static constexpr auto fields() {
    using C = PlayerAttack;
    return std::tuple_cat(Attack::fields(),
                          std::tuple{engine::field("_playerComponent", &C::_playerComponent),
                                     engine::field("_weapons", &C::_weapons),
                                     engine::field("_slashEffect", &C::_slashEffect),
                                     engine::field("_criticalDamage", &C::_criticalDamage)});
  }
  // What the attack works out while the game runs, read by name (scenarios).
  static constexpr auto values() {
    using C = PlayerAttack;
    return std::tuple{engine::value("damage", &C::damage),
                      engine::value("isAttack", &C::isAttack),
                      engine::value("attackName", &C::attackName),
                      engine::value("speedAttackSwordAnim", &C::speedAttackSwordAnim),
                      engine::value("speedAttackAxeAnim", &C::speedAttackAxeAnim),
                      engine::value("speedAttackPickAnim", &C::speedAttackPickAnim),
                      engine::value("lifeOnHit", &C::lifeOnHit),
                      engine::value("isBoost", &C::isBoost)};
  }

 protected:
  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  void AttackTarget();
  void ChangeWeapon();

 private:
  // This frame's living targets by resource name, held by reference: an enemy may die and be
  // pooled before they are read again. Emptying keeps the storage, so the frame's regrouping
  // allocates nothing once it has seen its busiest frame.
  class TargetGroups {
   public:
    bool empty() const { return used_ == 0; }
    void clear();
    void add(std::string_view name, GameResourceComponent::Main* unit);
    const std::vector<engine::Ref<GameResourceComponent::Main>>* find(std::string_view name) const;

   private:
    struct Group {
      std::string name;
      std::vector<engine::Ref<GameResourceComponent::Main>> units;
    };
    std::vector<Group> groups_;
    std::size_t used_ = 0;
  };

  void setMainWeapon(OutfitMain* outfit);
  void SetAttackBool(bool value);
  float speedAttack(TypeWeapon typeofWeapon) const;
  engine::Routine SpeedBoost(float multiplication, float cooldown);
  void EndSpeedBoost();

 protected:
  engine::Ref<PlayerMain> _playerComponent;
  std::vector<engine::Ref<OutfitMain>> _weapons;
  std::vector<engine::Ref<engine::ParticleSystem>> _slashEffect;
  float _criticalDamage = 0.0f;

 private:
  PlayerAnimationEvent* _playerAnimationEvent = nullptr;
  engine::Ref<PlayerImprove> _playerImprove;
  PlayerDetect* _playerDetect = nullptr;
  std::map<TypeWeapon, engine::Ref<OutfitMain>> _typeofWeaponDict;
  OutfitMain* _mainWeapon = nullptr;
  TargetGroups _targetResourceDict;
  std::string _targetResourceName;
  // Empty: not living when chosen, or gone since.
  std::vector<engine::Ref<GameResourceComponent::Health>> _targetUnits;
  std::uint32_t _lifeOnHit = 0;
  int _indexSlashEffect = 0;
  bool _isBoost = false;
  std::string _attackName = _axeName;
  float _speedAttackSwordAnim = 1.0f;
  float _speedAttackAxeAnim = 1.0f;
  float _speedAttackPickAnim = 1.0f;
  // What the running boost added to each swing speed.
  float _boostSword = 0.0f;
  float _boostAxe = 0.0f;
  float _boostPick = 0.0f;
};
