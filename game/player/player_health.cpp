/*
 * Works out the hero's health from a base value and his armour pieces, and changes it through
 * hits, healing and revival. Bonuses are not stored but read from the piece dictionary on each
 * call, so they count only once onStart has filled it. Clamping, the switch to the die state and
 * the onHealth event meet in setHealth, which refuses changes while the hero is dead. Other
 * components reach this code through events subscribed in onEnable and dropped in onDisable.
 */
#include "game/player/player_health.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "game/core/event_manager.hpp"
#include "game/player/outfit_main.hpp"
#include "game/player/player_attack.hpp"
#include "game/player/player_detect.hpp"
#include "game/player/player_improve.hpp"
#include "game/player/player_main.hpp"
#include "game/pools/pool_dynamic_gui.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/pools/text_dynamic.hpp"

namespace {

bool worn(const Player::Data& data, TypeOutfit typeofOutfit) {
  return std::find(data.typeOutfits.begin(), data.typeOutfits.end(), typeofOutfit) !=
         data.typeOutfits.end();
}

// Vampirism's text hangs straight over the hero's head.
constexpr float kVampirismTextHeight = 2.0f;

}  // namespace

void PlayerHealth::onCreate() {
  _baseUnitComponent = _playerComponent.get();
  if (_playerComponent) {
    _playerImprove = _playerComponent->GetComponentFromItem<PlayerImprove>();
    _playerAttack = _playerComponent->GetComponentFromItem<PlayerAttack>();
    _playerDetect = _playerComponent->GetComponentFromItem<PlayerDetect>();
  }
  // Until this exists, TextPosition falls back to the hero's own position.
  _randomVector.emplace(world().runtime().random());
}

void PlayerHealth::onStart() {
  for (const auto& piece : _outfitComponents) {
    // The config supplies the dictionary key, so a piece without one cannot be registered.
    if (!piece || piece->outfitConfigSO() == nullptr) continue;
    const TypeOutfit kind = piece->outfitConfigSO()->typeofOutfit;
    // A second piece of the same kind replaces the first, so lookups see the last one listed.
    _typeofOutfitDict[kind] = piece;
    if (_playerComponent && worn(_playerComponent->data(), kind)) {
      piece->ActiveSelfOutift();
      piece->ActiveVisual(true);
    }
  }
  if (_playerComponent && _playerComponent->playerConfigSO() != nullptr) {
    // Without a config the interval stays 0, and a tick is due on each frame that takes time while
    // health is below the maximum.
    _intervalRegen = _playerComponent->playerConfigSO()->intervalRegen;
  }
  _isStarted = true;
  Health::onStart();
}

void PlayerHealth::onEnable() {
  EventManager::OnEnableOutfit.subscribe(this, &PlayerHealth::OnEnableOutfit);
  if (_playerImprove) _playerImprove->onImproveData.subscribe(this, &PlayerHealth::Improve);
  if (_playerAttack) _playerAttack->onVampirisim.subscribe(this, &PlayerHealth::Vampirism);
  if (_playerComponent) _playerComponent->onState.subscribe(this, &PlayerHealth::OnState);
  if (_playerDetect) _playerDetect->onHealingCamp.subscribe(this, &PlayerHealth::OnHealingCamp);
}

void PlayerHealth::onDisable() {
  EventManager::OnEnableOutfit.unsubscribe(this, &PlayerHealth::OnEnableOutfit);
  if (_playerImprove) _playerImprove->onImproveData.unsubscribe(this, &PlayerHealth::Improve);
  if (_playerAttack) _playerAttack->onVampirisim.unsubscribe(this, &PlayerHealth::Vampirism);
  if (_playerComponent) _playerComponent->onState.unsubscribe(this, &PlayerHealth::OnState);
  if (_playerDetect) {
    _playerDetect->onHealingCamp.unsubscribe(this, &PlayerHealth::OnHealingCamp);
  }
}

void PlayerHealth::update() {
  Regeneration();
}

float PlayerHealth::maxHealth() const {
  return _maxHealth + amount(TypeOutfit::bodyArmor, TypeImprove::health);
}

void PlayerHealth::setMaxHealth(float value) {
  _maxHealth = value;
  // Current health is neither raised nor cut here; listeners only learn the new ratio.
  onHealth.raise(health(), maxHealth());
}

void PlayerHealth::setHealth(float value) {
  // A dead hero refuses healing as well as damage, so a revival must leave the die state before it
  // can refill.
  if (!isActiveAndEnabled() || !isLifing()) return;
  if (value > 0.0f) {
    _health = std::min(value, maxHealth());
  } else {
    // The zero is stored before the state changes, so whatever reacts to the die state already
    // reads it.
    _health = 0.0f;
    if (_playerComponent) _playerComponent->ChangeState(TypeState::die);
  }
  onHealth.raise(health(), maxHealth());
}

bool PlayerHealth::isLifing() const {
  // The state alone decides, not the health number; without a player component the unit counts as
  // living.
  return !_playerComponent || _playerComponent->typeState() != TypeState::die;
}

OutfitMain* PlayerHealth::outfit(TypeOutfit typeofOutfit) const {
  const auto found = _typeofOutfitDict.find(typeofOutfit);
  return found != _typeofOutfitDict.end() ? found->second.get() : nullptr;
}

float PlayerHealth::amount(TypeOutfit typeofOutfit, TypeImprove typeofImprove) const {
  const OutfitMain* piece = outfit(typeofOutfit);
  if (piece == nullptr) return 0.0f;
  for (const Outfit::Data& record : piece->datas()) {
    if (record.typeofImprove == typeofImprove) return record.baseAmount;
  }
  return 0.0f;
}

void PlayerHealth::TakeDamage(float damage, float criticalDamage) {
  if (!isLifing() || isImmortality()) return;
  float absorbed = 0.0f;
  if (const float percent = protection(); percent != 0.0f) {
    // From 100 % on the armour takes the whole hit and no more: a hit never heals.
    absorbed = std::min(percent * damage / 100.0f, damage);
    ShowText(TypeText::protection, absorbed, TextPosition());
  }
  // With a protection of 25, a hit of 40 loses 10 and leaves 30; a critical part of 15 is then
  // added unreduced, giving 45.
  float dealt = damage - absorbed;
  if (criticalDamage != 0.0f) dealt += criticalDamage;
  ShowText(criticalDamage != 0.0f ? TypeText::takeCriticalDamage : TypeText::takeDamage, dealt,
           TextPosition());
  // A hit absorbed in full still shows its texts, but raises no events and so never punches the
  // bar.
  if (dealt == 0.0f) return;
  // Both events go out before the health drops, so their listeners still read the old value, even
  // on a killing blow.
  EventManager::OnPlayerTakeDamage.raise();
  onTakeDamage.raise();
  // The critical part is already in `dealt`.
  Health::TakeDamage(dealt, 0.0f);
}

void PlayerHealth::Vampirism(float damage) {
  const float percent = vampirism();
  if (percent == 0.0f) return;
  const float heal = percent * damage / 20.0f;
  const glm::vec3 position =
      _playerComponent ? _playerComponent->transform().position() : transform().position();
  ShowText(TypeText::vampirism, heal, position + glm::vec3(0.0f, kVampirismTextHeight, 0.0f));
  AddHealth(heal);
}

void PlayerHealth::Regeneration() {
  // At full health the counter stands still and keeps what it has gathered.
  if (!(health() < maxHealth())) return;
  const float dt = time().deltaTime();
  _countRegen += dt;
  if (!(_countRegen > _intervalRegen)) return;
  const float heal = dt * maxHealth() * regeneration() / 100.0f;
  // Without regeneration a tick heals nothing, and the bars are left alone.
  if (heal != 0.0f) AddHealth(heal);
  // Restarting from 0 drops the overshoot: with an interval of 1, a tick at 1.02 seconds does not
  // carry the 0.02 over.
  _countRegen = 0.0f;
}

engine::Routine PlayerHealth::DamageOverTimeRoutine(float damage, float interval, float duration) {
  _isDamageOverTime = true;
  co_await engine::NextFrame{};
  // The first hit lands after one full interval. A duration of 3 with an interval of 1 hits at t =
  // 0, 1 and 2, three times in all; a duration of 0 never hits.
  for (float t = 0.0f; t < duration; t += interval) {
    co_await engine::WaitSeconds{interval};
    TakeDamage(damage, 0.0f);
    // A poison without an interval would tick every frame for ever; it bites once.
    if (!(interval > 0.0f)) break;
  }
  co_await engine::NextFrame{};
  _isDamageOverTime = false;
}

void PlayerHealth::OnHealingCamp(float amount) {
  if (amount > 0.0f) {
    if (_healingCampEffect) _healingCampEffect->play();
  } else {
    if (_healingCampEffect) _healingCampEffect->stop();
    // When a revival has cleared a camp that added 2, the later exit asks for -2 while
    // _healingCamp is 0, so the amount becomes 0 and the factor stays at 1.
    amount = std::max(amount, -_healingCamp);
  }
  // Both totals move by the same amount, which brings the factor back to 1 once the camps add
  // nothing.
  _increaseRegeneration += amount;
  _healingCamp += amount;
}

void PlayerHealth::OnState(TypeState typeState) {
  switch (typeState) {
    case TypeState::Nothing:
      ActiveImmortality(false);
      break;
    case TypeState::disable:
      // While control is taken away TakeDamage ignores hits, poison included, until control
      // returns or a revival comes.
      ActiveImmortality(true);
      break;
    case TypeState::revival:
      if (_isStarted) setHealth(maxHealth());
      ActiveImmortality(false);
      // A poison running at the death ends here.
      stopAllRoutines();
      // The stopped routine never reaches its own last line, so its flag has to be cleared here.
      _isDamageOverTime = false;
      if (_healingCamp > 0.0f) OnHealingCamp(-_healingCamp);
      break;
    default:
      break;
  }
}

void PlayerHealth::ShowText(TypeText typeofText, float amount, const glm::vec3& position) {
  PoolDynamicGUI* pool = _poolManager != nullptr ? _poolManager->poolDynamicGUI() : nullptr;
  if (pool == nullptr) return;
  if (TextDynamicMain* text = pool->GetText(typeofText, ToTextAmount(amount))) {
    text->transform().setPosition(position);
  }
}

glm::vec3 PlayerHealth::TextPosition() {
  const glm::vec3 hero =
      _playerComponent ? _playerComponent->transform().position() : transform().position();
  if (!_randomVector) return hero;
  // The flags pick the axes: the first draw fills x and z, the second only y.
  return hero + _randomVector->XYZ({-0.5f, 0.5f}, true, false, true) +
         _randomVector->XYZ({2.0f, 3.0f}, false, true, false);
}

void PlayerHealth::OnEnableOutfit(TypeOutfit typeofOutfit) {
  if (typeofOutfit != TypeOutfit::bodyArmor && typeofOutfit != TypeOutfit::helmet) return;
  OutfitMain* piece = outfit(typeofOutfit);
  if (piece == nullptr || !_playerComponent) return;
  Player::Data& data = _playerComponent->data();
  // The kind is listed once however often the event comes, so repeats do not lengthen the saved
  // list.
  if (!worn(data, typeofOutfit)) data.typeOutfits.push_back(typeofOutfit);
  piece->NextActiveSelfOutfit();
  piece->ActiveVisual(true);
  _playerComponent->SaveData();
}

// The bar shows the new maximum; the base maximum stays as it is.
void PlayerHealth::Improve(const Outfit::Data& data) {
  if (OutfitMain* piece = outfit(data.typeofOutfit)) piece->Improve(data.typeofImprove);
  // This goes out even when no piece matched, and it leaves the current health as it was.
  onHealth.raise(health(), maxHealth());
}
