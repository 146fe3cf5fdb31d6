#include "game/player/player_attack.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "game/core/event_manager.hpp"
#include "game/player/outfit_main.hpp"
#include "game/player/player_improve.hpp"
#include "game/player/player_main.hpp"

namespace {

// Grows a swing speed of the hero record by `percent` and returns by how much it grew.
float grow(float& recordSpeed, float percent) {
  const float before = recordSpeed;
  recordSpeed *= 1.0f + percent / 100.0f;
  return recordSpeed - before;
}

}  // namespace

void PlayerAttack::onCreate() {
  _baseUnitComponent = _playerComponent.get();
  if (_playerComponent) _playerImprove = _playerComponent->GetComponentFromItem<PlayerImprove>();
}

void PlayerAttack::onStart() {
  Attack::onStart();
  for (const auto& outfit : _weapons) {
    if (!outfit || outfit->outfitConfigSO() == nullptr) continue;
    _typeofWeaponDict[outfit->outfitConfigSO()->typeofWeapon] = outfit;
    outfit->ActiveSelfOutift();
  }
  // From the loaded record, which starts as the configuration's values: improvements of the
  // swing speeds and of targets per swing survive a restart.
  if (_playerComponent) {
    const Player::Data& data = _playerComponent->data();
    _lifeOnHit = data.lifeOnHit;
    _speedAttackSwordAnim = data.speedAttackSwordAnim + _boostSword;
    _speedAttackAxeAnim = data.speedAttackAxeAnim + _boostAxe;
    _speedAttackPickAnim = data.speedAttackPickAnim + _boostPick;
  }
}

void PlayerAttack::onEnable() {
  if (_playerImprove) _playerImprove->onImproveData.subscribe(this, &PlayerAttack::OnImprove);
  EventManager::OnEnableOutfit.subscribe(this, &PlayerAttack::OnEnableOutfit);
  EventManager::OnBoost.subscribe(this, &PlayerAttack::OnBoost);
  // The state, the swing's clip events and the detector are heard here once swinging is in.
}

void PlayerAttack::onDisable() {
  if (_playerImprove) _playerImprove->onImproveData.unsubscribe(this, &PlayerAttack::OnImprove);
  EventManager::OnEnableOutfit.unsubscribe(this, &PlayerAttack::OnEnableOutfit);
  EventManager::OnBoost.unsubscribe(this, &PlayerAttack::OnBoost);
  // Its timer ends with the deactivation; the boost must not stay on for good.
  if (_isBoost) EndSpeedBoost();
}

OutfitMain* PlayerAttack::weapon(TypeWeapon typeofWeapon) const {
  const auto found = _typeofWeaponDict.find(typeofWeapon);
  return found != _typeofWeaponDict.end() ? found->second.get() : nullptr;
}

// Any tool bought advances the sword's variant; axe and pick keep theirs.
void PlayerAttack::OnEnableOutfit(TypeOutfit typeofOutfit) {
  if (typeofOutfit != TypeOutfit::weapon || !_playerComponent) return;
  Player::Data& data = _playerComponent->data();
  if (std::find(data.typeOutfits.begin(), data.typeOutfits.end(), typeofOutfit) ==
      data.typeOutfits.end()) {
    data.typeOutfits.push_back(typeofOutfit);
  }
  if (OutfitMain* sword = weapon(TypeWeapon::sword)) sword->NextActiveSelfOutfit();
  _playerComponent->SaveData();
}

void PlayerAttack::OnImprove(const Outfit::Data& data) {
  OutfitMain* outfit = weapon(data.typeofWeapon);
  if (outfit == nullptr || !_playerComponent) return;
  outfit->Improve(data.typeofImprove);
  Player::Data& record = _playerComponent->data();
  // The swing in hand grows at once, by as much as the record did.
  switch (data.typeofImprove) {
    case TypeImprove::speedAttackAxe:
      _speedAttackAxeAnim += grow(record.speedAttackAxeAnim, data.improveAmount);
      break;
    case TypeImprove::speedAttackPick:
      _speedAttackPickAnim += grow(record.speedAttackPickAnim, data.improveAmount);
      break;
    case TypeImprove::speedAttackSword:
      _speedAttackSwordAnim += grow(record.speedAttackSwordAnim, data.improveAmount);
      _playerComponent->SaveData();
      break;
    case TypeImprove::lifeOnHit:
      _lifeOnHit += static_cast<std::uint32_t>(std::trunc(data.improveAmount));
      record.lifeOnHit = _lifeOnHit;
      _playerComponent->SaveData();
      break;
    case TypeImprove::Nothing:
      engine::log::error("Null");
      break;
    default:
      break;
  }
}

void PlayerAttack::OnBoost(const Boost::Data& data) {
  if (_isBoost) return;
  startRoutine(SpeedBoost(data.multiplication, data.cooldown));
}

engine::Routine PlayerAttack::SpeedBoost(float multiplication, float cooldown) {
  _isBoost = true;
  _boostSword = _speedAttackSwordAnim * multiplication - _speedAttackSwordAnim;
  _boostAxe = _speedAttackAxeAnim * multiplication - _speedAttackAxeAnim;
  _boostPick = _speedAttackPickAnim * multiplication - _speedAttackPickAnim;
  _speedAttackSwordAnim += _boostSword;
  _speedAttackAxeAnim += _boostAxe;
  _speedAttackPickAnim += _boostPick;
  co_await engine::WaitSeconds{cooldown};
  EndSpeedBoost();
}

void PlayerAttack::EndSpeedBoost() {
  _speedAttackSwordAnim -= _boostSword;
  _speedAttackAxeAnim -= _boostAxe;
  _speedAttackPickAnim -= _boostPick;
  _boostSword = _boostAxe = _boostPick = 0.0f;
  _isBoost = false;
}
