/*
 * Runs the hero's attack through the frame: the detector's event rebuilds the target groups,
 * update() picks the group, the tool and the swing animation from them, and the animation's events
 * then deal the damage and end the swing. The groups and _targetUnits carry the choice between
 * these steps, so damage lands on what the last update chose, with life tested again at the hit.
 * The live swing speeds sit beside saved counterparts in the player's record and may hold a
 * temporary boost on top; improvements raise both by the same amount, and the boost is taken off
 * by subtraction.
 */
#include "game/player/player_attack.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/error_policy.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"
#include "game/core/event_manager.hpp"
#include "game/player/outfit_main.hpp"
#include "game/player/player_animation_event.hpp"
#include "game/player/player_detect.hpp"
#include "game/player/player_improve.hpp"
#include "game/player/player_main.hpp"

namespace {

// Grows a swing speed of the hero record by `percent` and returns by how much it grew.
float grow(float& recordSpeed, float percent) {
  const float before = recordSpeed;
  // A speed of 2.0 with 10 percent becomes 2.2 and returns about 0.2. OnImprove adds that
  // difference to the live speed, since copying the record over it would wipe out a running boost.
  recordSpeed *= 1.0f + percent / 100.0f;
  return recordSpeed - before;
}

// The base amount of the outfit's first entry of that improvement, or 0.
float improvementAmount(const OutfitMain* outfit, TypeImprove typeofImprove) {
  // weapon() gives null for a kind that was not registered, so its result may be passed straight
  // in.
  if (outfit == nullptr) return 0.0f;
  for (const Outfit::Data& record : outfit->datas()) {
    if (record.typeofImprove == typeofImprove) return record.baseAmount;
  }
  return 0.0f;
}

GameResourceComponent::Health* healthOf(const GameResourceComponent::Main& unit) {
  return unit.GetComponentFromItem<GameResourceComponent::Health>();
}

}  // namespace

void PlayerAttack::TargetGroups::clear() {
  // Only the used slots need emptying. Their names stay behind as leftovers, which is why the
  // lookups stop at used_ and not at groups_.size().
  for (std::size_t i = 0; i < used_; ++i) groups_[i].units.clear();
  used_ = 0;
}

void PlayerAttack::TargetGroups::add(std::string_view name, GameResourceComponent::Main* unit) {
  for (std::size_t i = 0; i < used_; ++i) {
    if (groups_[i].name == name) {
      groups_[i].units.push_back(unit);
      return;
    }
  }
  // Slots past used_ are spares from an earlier frame, already emptied by clear(), so only the
  // name has to be replaced. With three slots and used_ at 1, the new name takes slot 1 and
  // groups_ does not grow.
  if (used_ == groups_.size()) groups_.emplace_back();
  Group& group = groups_[used_++];
  group.name.assign(name);
  group.units.push_back(unit);
}

// The pointer leads into groups_, so it must not be kept across clear() or an add() that opens a
// new group.
const std::vector<engine::Ref<GameResourceComponent::Main>>* PlayerAttack::TargetGroups::find(
    std::string_view name) const {
  for (std::size_t i = 0; i < used_; ++i) {
    if (groups_[i].name == name) return &groups_[i].units;
  }
  return nullptr;
}

// onEnable and onDisable skip the events of any neighbour that is null, so these lookups have to
// come before the first onEnable.
void PlayerAttack::onCreate() {
  _baseUnitComponent = _playerComponent.get();
  if (!_playerComponent) return;
  _playerAnimationEvent = _playerComponent->GetComponentFromItem<PlayerAnimationEvent>();
  _playerImprove = _playerComponent->GetComponentFromItem<PlayerImprove>();
  _playerDetect = _playerComponent->GetComponentFromItem<PlayerDetect>();
}

void PlayerAttack::onStart() {
  Attack::onStart();
  for (const auto& outfit : _weapons) {
    if (!outfit || outfit->outfitConfigSO() == nullptr) continue;
    // With two outfits of one kind, the later one in _weapons replaces the earlier in the map.
    _typeofWeaponDict[outfit->outfitConfigSO()->typeofWeapon] = outfit;
    outfit->ActiveSelfOutift();
  }
  // From the loaded record, which starts as the configuration's values: improvements of the
  // swing speeds and of targets per swing survive a restart.
  if (_playerComponent) {
    const Player::Data& data = _playerComponent->data();
    _lifeOnHit = data.lifeOnHit;
    // A boost may already be running. With 2.0 in the record and 0.5 in _boostSword the live speed
    // starts at 2.5, and EndSpeedBoost brings it back to 2.0.
    _speedAttackSwordAnim = data.speedAttackSwordAnim + _boostSword;
    _speedAttackAxeAnim = data.speedAttackAxeAnim + _boostAxe;
    _speedAttackPickAnim = data.speedAttackPickAnim + _boostPick;
  }
}

// Each subscription here has its counterpart in onDisable under the same null test; a new one must
// be added to both.
void PlayerAttack::onEnable() {
  if (_playerComponent) _playerComponent->onState.subscribe(this, &PlayerAttack::OnState);
  if (_playerAnimationEvent != nullptr) {
    _playerAnimationEvent->onApplyDamage.subscribe(this, &PlayerAttack::ApplyDamage);
    _playerAnimationEvent->onEndApplyDamage.subscribe(this, &PlayerAttack::EndApplyDamage);
  }
  if (_playerImprove) _playerImprove->onImproveData.subscribe(this, &PlayerAttack::OnImprove);
  if (_playerDetect != nullptr) {
    _playerDetect->onDetectResource.subscribe(this, &PlayerAttack::OnDetectResource);
  }
  EventManager::OnEnableOutfit.subscribe(this, &PlayerAttack::OnEnableOutfit);
  EventManager::OnBoost.subscribe(this, &PlayerAttack::OnBoost);
}

void PlayerAttack::onDisable() {
  if (_playerComponent) _playerComponent->onState.unsubscribe(this, &PlayerAttack::OnState);
  if (_playerAnimationEvent != nullptr) {
    _playerAnimationEvent->onApplyDamage.unsubscribe(this, &PlayerAttack::ApplyDamage);
    _playerAnimationEvent->onEndApplyDamage.unsubscribe(this, &PlayerAttack::EndApplyDamage);
  }
  if (_playerImprove) _playerImprove->onImproveData.unsubscribe(this, &PlayerAttack::OnImprove);
  if (_playerDetect != nullptr) {
    _playerDetect->onDetectResource.unsubscribe(this, &PlayerAttack::OnDetectResource);
  }
  EventManager::OnEnableOutfit.unsubscribe(this, &PlayerAttack::OnEnableOutfit);
  EventManager::OnBoost.unsubscribe(this, &PlayerAttack::OnBoost);
  // Its timer ends with the deactivation; the boost must not stay on for good.
  if (_isBoost) EndSpeedBoost();
}

bool PlayerAttack::isAttack() const {
  // AttackTarget uses _playerComponent without a test of its own and relies on this one.
  if (!enabled() || !_playerComponent) return false;
  const TypeState state = _playerComponent->typeState();
  return state != TypeState::disable && state != TypeState::die;
}

void PlayerAttack::update() {
  if (isAttack()) AttackTarget();
}

OutfitMain* PlayerAttack::weapon(TypeWeapon typeofWeapon) const {
  const auto found = _typeofWeaponDict.find(typeofWeapon);
  return found != _typeofWeaponDict.end() ? found->second.get() : nullptr;
}

// Acts on the parameter that _attackName holds at this moment, so a swing must be lowered before
// that name changes.
void PlayerAttack::SetAttackBool(bool value) {
  if (_playerAnimationEvent != nullptr) _playerAnimationEvent->SetBool(_attackName, value);
}

// In both states isAttack() keeps update() from running the attack, so the flag has to be lowered
// here. Only death also turns off the targets' icons.
void PlayerAttack::OnState(TypeState typeState) {
  if (typeState == TypeState::die) {
    SetAttackBool(false);
    for (const auto& unit : _targetUnits) {
      if (unit && unit->gameResourceComponent() != nullptr) {
        unit->gameResourceComponent()->ActiveDetectIcon(false);
      }
    }
  } else if (typeState == TypeState::disable) {
    SetAttackBool(false);
  }
}

// The group attacked is the one of the last living unit in the list.
void PlayerAttack::OnDetectResource(const std::vector<GameResourceComponent::Main*>& components) {
  // The old group is still needed here, so this comes before clear(). If enemies A and B were
  // grouped and only B is detected now, A's icon goes off and B's is left alone. A group whose
  // first unit is no enemy is skipped.
  if (const auto* group = _targetResourceDict.find(_targetResourceName);
      group != nullptr && !group->empty() && group->front() &&
      group->front()->gameResourceData().typeofObject == TypeObject::enemy) {
    for (const auto& unit : *group) {
      if (unit && std::find(components.begin(), components.end(), unit.get()) == components.end()) {
        unit->ActiveDetectIcon(false);
      }
    }
  }
  _targetResourceDict.clear();
  for (GameResourceComponent::Main* unit : components) {
    if (unit == nullptr) continue;
    GameResourceComponent::Health* health = healthOf(*unit);
    if (health == nullptr || !health->isLifing()) continue;
    const std::string& name = unit->gameResourceData().resourceName;
    _targetResourceDict.add(name, unit);
    // Overwritten by each living unit: for tree, rock, tree the name ends as tree, whose group
    // holds both trees. With no living unit the old name stays, but the emptied groups no longer
    // contain it.
    _targetResourceName = name;
  }
}

void PlayerAttack::AttackTarget() {
  // Clearing the targets makes a hit frame still to come do nothing. The attack flag is left up
  // here; EndApplyDamage lowers it when the animation reports the end.
  if (_targetResourceDict.empty()) {
    if (_mainWeapon != nullptr) _mainWeapon->ActiveVisual(false);
    _targetUnits.clear();
    return;
  }
  // Lowered under the old name first: ChangeWeapon may turn "Axe" into "Sword", and the axe's flag
  // would then stay up beside the sword's.
  SetAttackBool(false);
  ChangeWeapon();
  if (_mainWeapon == nullptr) return;
  const TypeWeapon kind = _mainWeapon->outfitConfigSO() != nullptr
                              ? _mainWeapon->outfitConfigSO()->typeofWeapon
                              : TypeWeapon::Nothing;
  _playerComponent->ChangeState(TypeState::attack);
  SetAttackBool(true);
  if (kind == TypeWeapon::Nothing) {
    engine::reportBadData(describe(),
                          "the weapon in hand has no weapon kind; the swing keeps its speed");
    return;
  }
  if (_playerAnimationEvent != nullptr) {
    _playerAnimationEvent->SetFloatSpeed(_speedAttackName, speedAttack(kind));
  }
}

float PlayerAttack::speedAttack(TypeWeapon typeofWeapon) const {
  switch (typeofWeapon) {
    case TypeWeapon::sword:
      return _speedAttackSwordAnim;
    case TypeWeapon::axe:
      return _speedAttackAxeAnim;
    case TypeWeapon::pick:
      return _speedAttackPickAnim;
    default:
      return 0.0f;
  }
}

void PlayerAttack::ChangeWeapon() {
  // Hidden before the choice, because _mainWeapon may move to another outfit and the old one would
  // remain visible.
  if (_mainWeapon != nullptr) _mainWeapon->ActiveVisual(false);
  if (!_targetResourceDict.empty()) {
    const auto* group = _targetResourceDict.find(_targetResourceName);
    if (group != nullptr && !group->empty() && group->front()) {
      // The first unit speaks for the whole group, which shares one resource name.
      const TypeWeapon kind = group->front()->gameResourceData().typeofWeapon;
      switch (kind) {
        case TypeWeapon::sword:
          _attackName = _sword;
          break;
        case TypeWeapon::axe:
          _attackName = _axeName;
          break;
        case TypeWeapon::pick:
          _attackName = _pickName;
          break;
        default:
          engine::reportBadData(describe(),
                                "the resource '{}' names no weapon kind; the hero swings as before",
                                _targetResourceName);
          break;
      }
      _targetUnits.clear();
      for (const auto& unit : *group) {
        GameResourceComponent::Health* health = unit ? healthOf(*unit) : nullptr;
        // A unit without living health still takes a slot, as an empty reference; ApplyDamage
        // passes over it.
        _targetUnits.emplace_back(health != nullptr && health->isLifing() ? health : nullptr);
      }
      // Runs again on each choice, so the damage is read afresh from the outfit in every frame
      // with a target. An unregistered kind gives a null tool and damage 0, and AttackTarget then
      // stops before the swing.
      setMainWeapon(weapon(kind));
    }
  }
  if (_mainWeapon != nullptr) _mainWeapon->ActiveVisual(true);
}

// The tool's damage is its first improvement entry.
void PlayerAttack::setMainWeapon(OutfitMain* outfit) {
  _mainWeapon = outfit;
  setDamage(outfit != nullptr && !outfit->datas().empty() ? outfit->datas().front().baseAmount
                                                          : 0.0f);
}

// The sword's critical improvement counts whatever tool is in hand.
float PlayerAttack::criticalDamage() {
  if (!(world().runtime().random().value01() > 0.65f)) return 0.0f;
  // With a field of 10 and a sword entry of 15 a lucky roll gives 25; without a registered sword
  // it gives 10.
  return _criticalDamage +
         improvementAmount(weapon(TypeWeapon::sword), TypeImprove::criticalDamage);
}

void PlayerAttack::ApplyDamage() {
  if (_targetUnits.empty() || _mainWeapon == nullptr) return;
  const bool isSword = _mainWeapon->outfitConfigSO() != nullptr &&
                       _mainWeapon->outfitConfigSO()->typeofWeapon == TypeWeapon::sword;
  if (isSword && !_slashEffect.empty()) {
    // Moves on before playing: with three effects and the index at 0, the next swings play 1, 2,
    // 0. The modulo relies on the test above that the list is not empty.
    _indexSlashEffect = (_indexSlashEffect + 1) % static_cast<int>(_slashEffect.size());
    if (const auto& effect = _slashEffect[static_cast<std::size_t>(_indexSlashEffect)]) {
      effect->play();
    }
  }
  const float critical = isSword ? criticalDamage() : 0.0f;
  EventManager::OnFelling.raise();
  float dealt = 0.0f;
  std::uint32_t hit = 0;
  // Gone or dead targets do not use up the limit. With _lifeOnHit at 2 and the first of four
  // targets dead, the second and third are struck and the fourth is left. A limit of 0 strikes
  // none.
  for (const auto& target : _targetUnits) {
    if (hit >= _lifeOnHit) break;
    GameResourceComponent::Health* unit = target.get();
    if (unit == nullptr || !unit->isLifing()) continue;
    unit->TakeDamage(damage(), critical);
    if (unit->gameResourceComponent() != nullptr) {
      unit->gameResourceComponent()->ActiveDetectIcon(true);
    }
    dealt += damage();
    ++hit;
  }
  if (!isSword) {
    _indexSlashEffect = 0;
    return;
  }
  // The critical chance is rolled again here, apart from the one passed to TakeDamage. Two targets
  // at 15 damage give 30; a roll of 20 makes it 36, a roll of 0 leaves 30. A sword swing that
  // strikes nothing still raises 0.
  onVampirisim.raise(dealt + dealt * criticalDamage() / 100.0f);
}

void PlayerAttack::EndApplyDamage() {
  // While targets remain, the flag and the state stay, so the attack carries on without passing
  // through Nothing.
  if (!_targetResourceDict.empty()) return;
  SetAttackBool(false);
  if (_playerComponent) _playerComponent->ChangeState(TypeState::Nothing);
}

// Any tool bought advances the sword's variant; axe and pick keep theirs.
void PlayerAttack::OnEnableOutfit(TypeOutfit typeofOutfit) {
  if (typeofOutfit != TypeOutfit::weapon || !_playerComponent) return;
  Player::Data& data = _playerComponent->data();
  // The type is entered once however many tools are bought, while the variant below advances each
  // time.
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
  // Improvements without a case of their own below end with this call and save nothing here.
  outfit->Improve(data.typeofImprove);
  Player::Data& record = _playerComponent->data();
  // The swing in hand grows at once, by as much as the record did.
  switch (data.typeofImprove) {
    // Saved like the sword's, or the axe's and pick's gains would be lost on the next start.
    case TypeImprove::speedAttackAxe:
      _speedAttackAxeAnim += grow(record.speedAttackAxeAnim, data.improveAmount);
      _playerComponent->SaveData();
      break;
    case TypeImprove::speedAttackPick:
      _speedAttackPickAnim += grow(record.speedAttackPickAnim, data.improveAmount);
      _playerComponent->SaveData();
      break;
    case TypeImprove::speedAttackSword:
      _speedAttackSwordAnim += grow(record.speedAttackSwordAnim, data.improveAmount);
      _playerComponent->SaveData();
      break;
    case TypeImprove::lifeOnHit:
      // Fractions are dropped before adding: 1.9 adds one target, 0.5 adds none. No boost touches
      // this number, so the record simply takes the live value.
      _lifeOnHit += static_cast<std::uint32_t>(std::trunc(data.improveAmount));
      record.lifeOnHit = _lifeOnHit;
      _playerComponent->SaveData();
      break;
    case TypeImprove::Nothing:
      engine::reportBadData(describe(), "an outfit improvement names nothing to improve; ignored");
      break;
    default:
      break;
  }
}

void PlayerAttack::OnBoost(const Boost::Data& data) {
  // A second boost during the first is dropped, neither stacked nor prolonged.
  if (_isBoost) return;
  startRoutine(SpeedBoost(data.multiplication, data.cooldown));
}

// Both numbers are taken by value, so the routine does not depend on OnBoost's reference across
// the wait.
engine::Routine PlayerAttack::SpeedBoost(float multiplication, float cooldown) {
  _isBoost = true;
  // Keeps the added amount, not the old speed. At 2.0 with a multiplication of 1.5 the boost is
  // 1.0 and the speed 3.0; an improvement of 0.2 meanwhile makes 3.2, and the end leaves 2.2, the
  // same as the record.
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
  // Zeroed because onStart adds these amounts to the record's speeds; a leftover would stay in the
  // speed with no boost to take it off.
  _boostSword = _boostAxe = _boostPick = 0.0f;
  _isBoost = false;
}
