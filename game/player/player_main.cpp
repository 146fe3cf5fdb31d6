/*
 * Runs the hero's progression, his control hand-overs, and his death and return. Init loads or
 * seeds the record, experience gains change it, and SaveData writes it back. Events from the hub
 * drive the hand-overs, which work through ChangeState; the move and health components follow the
 * resulting onState event. Death is a chain: Die sets the animation flag, the end of the clip
 * calls OnEndDeath, and RevivalRoutine waits, shows the model and requests the revival state.
 */
#include "game/player/player_main.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/core/euler.hpp"
#include "engine/core/transform.hpp"
#include "engine/services/analytics.hpp"
#include "game/core/analytics_client.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_owner.hpp"
#include "game/level/level_manager.hpp"
#include "game/player/player_animation_event.hpp"
#include "game/pools/particle.hpp"
#include "game/pools/pool_dynamic_gui.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/pools/pool_particle.hpp"

namespace {

constexpr const char* kVictoryName = "Victory";
// Floating experience texts hang at this height above the ground, wherever the hero stands.
constexpr float kExpirienceTextHeight = 5.0f;

}  // namespace

void PlayerMain::onCreate() {
  // The base receives the config before its own onCreate runs; Init follows, as it reads both the
  // config and the placed transform.
  setBaseUnitConfigSO(_playerConfigSO);
  Main::onCreate();
  Init();
}

void PlayerMain::Init() {
  _data = LoadOrSeed<Player::Data>(keySave, LevelManager::isClearData, [this] {
    // The new record starts from the current _data and takes only the fields below from the
    // config, so the others keep the values they had.
    Player::Data fresh = _data;
    if (_playerConfigSO != nullptr) {
      const Player::Data& start = _playerConfigSO->data;
      fresh.level = start.level;
      fresh.increaseExpirience = start.increaseExpirience;
      fresh.speedAttackSwordAnim = start.speedAttackSwordAnim;
      fresh.speedAttackAxeAnim = start.speedAttackAxeAnim;
      fresh.speedAttackPickAnim = start.speedAttackPickAnim;
      fresh.lifeOnHit = start.lifeOnHit;
    }
    fresh.currentExpirience = 0;
    fresh.targetExpirience = fresh.level * fresh.increaseExpirience;
    return fresh;
  });
  // Loaded records are recomputed too, so the target follows level and step: level 3 with a step
  // of 100 gives 300. AddExpirience keeps this relation by adding one step per level.
  _data.targetExpirience = _data.level * _data.increaseExpirience;
  // Where this world's hero stands now is where revival brings him back.
  const glm::vec3 position = transform().position();
  // Kept as Euler angles, which PlayerMove turns back into a rotation on revival.
  const glm::vec3 rotation = engine::math::toEuler(transform().rotation());
  _data.posX = position.x;
  _data.posY = position.y;
  _data.posZ = position.z;
  _data.rotX = rotation.x;
  _data.rotY = rotation.y;
  _data.rotZ = rotation.z;
}

void PlayerMain::onEnable() {
  Main::onEnable();
  EventManager::OnGiveExpirience.subscribe(this, &PlayerMain::AddExpirience);
  EventManager::OnShip.subscribe(this, &PlayerMain::OnShip);
  EventManager::OnLadder.subscribe(this, &PlayerMain::OnLadder);
  EventManager::OnActiveControlInPlayer.subscribe(this, &PlayerMain::OnActiveControlInPlayer);
  EventManager::OnBoost.subscribe(this, &PlayerMain::OnBoost);
  EventManager::OnVictory.subscribe(this, &PlayerMain::OnVictory);
  EventManager::OnSpawnPlayer.subscribe(this, &PlayerMain::OnSpawnPlayer);
  onState.subscribe(this, &PlayerMain::OnState);
  // The relay is remembered so that onDisable unsubscribes from this same object instead of
  // looking it up again.
  subscribedRelay_ = GetComponentFromItem<PlayerAnimationEvent>();
  if (subscribedRelay_ != nullptr) {
    subscribedRelay_->onEndDeath.subscribe(this, &PlayerMain::OnEndDeath);
  }
}

void PlayerMain::onDisable() {
  EventManager::OnGiveExpirience.unsubscribe(this, &PlayerMain::AddExpirience);
  EventManager::OnShip.unsubscribe(this, &PlayerMain::OnShip);
  EventManager::OnLadder.unsubscribe(this, &PlayerMain::OnLadder);
  EventManager::OnActiveControlInPlayer.unsubscribe(this, &PlayerMain::OnActiveControlInPlayer);
  EventManager::OnBoost.unsubscribe(this, &PlayerMain::OnBoost);
  EventManager::OnVictory.unsubscribe(this, &PlayerMain::OnVictory);
  EventManager::OnSpawnPlayer.unsubscribe(this, &PlayerMain::OnSpawnPlayer);
  onState.unsubscribe(this, &PlayerMain::OnState);
  if (subscribedRelay_ != nullptr) {
    subscribedRelay_->onEndDeath.unsubscribe(this, &PlayerMain::OnEndDeath);
  }
  subscribedRelay_ = nullptr;
}

void PlayerMain::onStart() {
  // Listeners that subscribed during creation or enabling get the loaded values here, before any
  // gain.
  onLevel.raise(_data.level);
  onTakeExpirience.raise(static_cast<float>(_data.currentExpirience),
                         static_cast<float>(_data.targetExpirience));
  // Past the tutorial the hero waits hidden for the spawn event of his location.
  if (_levelManager != nullptr && _levelManager->data().isTutorial) ActiveVisual(false);
  ActiveBoostEffects(false);
}

void PlayerMain::AddExpirience(std::uint32_t amount) {
  _data.currentExpirience += amount;
  // A target of 0 (a step of 0) is no level to reach: the experience is only gathered.
  if (_data.targetExpirience > 0 && _data.currentExpirience >= _data.targetExpirience) {
    // One gain can cross several levels. At level 1 with a step of 100, 50 gathered and 300 gained
    // make 350: taking off 100 leaves 250 against 200, then 50 against 300, so the hero ends at
    // level 3 with 50.
    while (_data.targetExpirience > 0 && _data.currentExpirience >= _data.targetExpirience) {
      _data.currentExpirience -= _data.targetExpirience;
      _data.targetExpirience += _data.increaseExpirience;
      _data.level += 1;
    }
    if (_levelUpEffect) _levelUpEffect->play();
    onLevel.raise(_data.level);
    // Unlike onLevel, which onStart also raises, this one marks a real gain; it goes out once per
    // call, with the final level.
    onTakeLevel.raise(_data.level);
    if (auto* analytics = AnalyticsOf(*this)) {
      analytics->customEvent("player", {{"level_up", _data.level}}, false);
    }
  }
  // Saving waits for the loop to finish, so the stored level, target and remainder belong
  // together.
  SaveData();
  onTakeExpirience.raise(static_cast<float>(_data.currentExpirience),
                         static_cast<float>(_data.targetExpirience));
  ShowExpirienceText(amount);
}

void PlayerMain::ShowExpirienceText(std::uint32_t amount) {
  PoolDynamicGUI* pool = _poolManager != nullptr ? _poolManager->poolDynamicGUI() : nullptr;
  if (pool == nullptr) return;
  // The label holds a 16-bit amount; a larger gain shows the largest it can.
  const auto shown = static_cast<std::int16_t>(std::min<std::uint32_t>(amount, INT16_MAX));
  // A gain of 40000 is shown as 32767, though the full amount has already been counted.
  TextDynamicMain* text = pool->GetText(TypeText::expirience, shown);
  if (text == nullptr) return;
  const glm::vec3 position = transform().position();
  text->transform().setPosition(glm::vec3(position.x, kExpirienceTextHeight, position.z));
}

// data() hands out a writable reference, so a change made through it lasts only once this is
// called, as PlayerHealth does after putting on a piece.
void PlayerMain::SaveData() const {
  SaveDataManagar::Save(keySave, _data);
}

void PlayerMain::OnBoost(const Boost::Data& data) {
  // Only the visible effects are handled here; PlayerMove adds the speed on the same event.
  startRoutine(ShowBoostEffects(data.cooldown));
}

// Overlapping boosts each run their own timer; the first to end switches the effects off.
engine::Routine PlayerMain::ShowBoostEffects(float cooldown) {
  co_await engine::EndOfFrame{};
  ActiveBoostEffects(true);
  co_await engine::WaitSeconds{cooldown};
  ActiveBoostEffects(false);
}

void PlayerMain::ActiveBoostEffects(bool isActive) {
  for (const auto& effect : _boostEffects) {
    if (effect) effect->entity().setActive(isActive);
  }
}

void PlayerMain::OnActiveControlInPlayer(bool isActive) {
  // A hidden hero (dead, or waiting for his spawn) ignores hand-overs either way.
  engine::Entity* model = entity().child(0);
  // The first child is taken to be the model; with no child the hand-over is ignored as well.
  if (model == nullptr || !model->activeSelf()) return;
  if (isActive) {
    ChangeState(TypeState::Nothing);
    if (_smokeTrailEffect) _smokeTrailEffect->play();
    // Regaining control also ends a death pose that is still set.
    SetAnimationBool(_deathName, false);
  } else {
    ChangeState(TypeState::disable);
    if (_smokeTrailEffect) _smokeTrailEffect->stop();
  }
}

void PlayerMain::OnShip(bool isActive) {
  if (isActive) {
    OnActiveControlInPlayer(false);
    return;
  }
  // Off the ship before the stick works again, or the hero would keep riding it.
  transform().setParent(nullptr);
  OnActiveControlInPlayer(true);
}

// The ladder flag is set and cleared outside the hand-over, so it changes even for a hidden hero
// whose hand-over is ignored.
void PlayerMain::OnLadder(bool isActive) {
  if (isActive) {
    OnActiveControlInPlayer(false);
    SetAnimationBool(_ladderName, true);
    return;
  }
  SetAnimationBool(_ladderName, false);
  transform().setParent(nullptr);
  OnActiveControlInPlayer(true);
}

void PlayerMain::OnVictory() {
  // This goes straight to the state, without the check for a shown model that
  // OnActiveControlInPlayer makes.
  ChangeState(TypeState::disable);
  if (auto* relay = GetComponentFromItem<PlayerAnimationEvent>()) relay->SetTrigger(kVictoryName);
}

void PlayerMain::Die() {
  SetAnimationBool(_deathName, true);
  EventManager::OnPlayerDied.raise();
  ShowRevivelEffect();
}

void PlayerMain::OnSpawnPlayer() {
  // Undoes the hiding done in onStart.
  ActiveVisual(true);
  ShowRevivelEffect();
}

void PlayerMain::OnEndDeath() {
  startRoutine(RevivalRoutine());
}

// Showing a hidden model already revives the hero (through his visual); the request at the end
// also revives the tutorial's hero, whose model stays shown where he fell.
engine::Routine PlayerMain::RevivalRoutine() {
  // As in onStart, isTutorial is true once the tutorial lies behind, so it stands for the open
  // world. Only there is the fallen hero hidden during the wait.
  const bool openWorld = _levelManager != nullptr && _levelManager->data().isTutorial;
  if (openWorld) ActiveVisual(false);
  co_await engine::WaitSeconds{_playerConfigSO != nullptr ? _playerConfigSO->cooldownAppearance
                                                          : 0.0f};
  ActiveVisual(true);
  SetAnimationBool(_deathName, false);
  co_await engine::NextFrame{};
  ShowRevivelEffect();
  // The request comes last, so its listeners find the model shown and the death flag cleared.
  ChangeState(TypeState::revival);
}

void PlayerMain::OnState(TypeState typeState) {
  if (typeState != TypeState::revival) return;
  // A revival can also be requested from outside RevivalRoutine, so the flag and the model are put
  // right here too.
  SetAnimationBool(_deathName, false);
  ActiveVisual(true);
}

void PlayerMain::ShowRevivelEffect() {
  PoolParticle* pool = _poolManager != nullptr ? _poolManager->poolParticle() : nullptr;
  if (pool == nullptr) return;
  if (Particle* effect = pool->GetParticle(TypeParticle::revivel)) {
    effect->entity().transform().setPosition(transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
  }
}

void PlayerMain::SetAnimationBool(const char* name, bool value) {
  // The relay is looked up on each call; without one the flag is dropped silently.
  if (auto* relay = GetComponentFromItem<PlayerAnimationEvent>()) relay->SetBool(name, value);
}
