#include "game/player/player_health.hpp"

#include <algorithm>

#include "game/core/event_manager.hpp"
#include "game/player/outfit_main.hpp"
#include "game/player/player_attack.hpp"
#include "game/player/player_improve.hpp"
#include "game/player/player_main.hpp"
#include "game/pools/particle.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/pools/pool_particle.hpp"

namespace {

bool worn(const Player::Data& data, TypeOutfit typeofOutfit) {
  return std::find(data.typeOutfits.begin(), data.typeOutfits.end(), typeofOutfit) !=
         data.typeOutfits.end();
}

}  // namespace

void PlayerHealth::onCreate() {
  _baseUnitComponent = _playerComponent.get();
  if (_playerComponent) {
    _playerImprove = _playerComponent->GetComponentFromItem<PlayerImprove>();
    _playerAttack = _playerComponent->GetComponentFromItem<PlayerAttack>();
  }
}

void PlayerHealth::onStart() {
  for (const auto& piece : _outfitComponents) {
    if (!piece || piece->outfitConfigSO() == nullptr) continue;
    const TypeOutfit kind = piece->outfitConfigSO()->typeofOutfit;
    _typeofOutfitDict[kind] = piece;
    if (_playerComponent && worn(_playerComponent->data(), kind)) {
      piece->ActiveSelfOutift();
      piece->ActiveVisual(true);
    }
  }
  if (_playerComponent && _playerComponent->playerConfigSO() != nullptr) {
    _intervalRegen = _playerComponent->playerConfigSO()->intervalRegen;
  }
  Health::onStart();
}

void PlayerHealth::onEnable() {
  EventManager::OnEnableOutfit.subscribe(this, &PlayerHealth::OnEnableOutfit);
  EventManager::OnSpawnPlayer.subscribe(this, &PlayerHealth::OnSpawnPlayer);
  if (_playerImprove) _playerImprove->onImproveData.subscribe(this, &PlayerHealth::Improve);
  // Vampirism, the state and the healing camps are heard here once damage and revival are in.
}

void PlayerHealth::onDisable() {
  EventManager::OnEnableOutfit.unsubscribe(this, &PlayerHealth::OnEnableOutfit);
  EventManager::OnSpawnPlayer.unsubscribe(this, &PlayerHealth::OnSpawnPlayer);
  if (_playerImprove) _playerImprove->onImproveData.unsubscribe(this, &PlayerHealth::Improve);
}

void PlayerHealth::OnSpawnPlayer() {
  if (!_playerComponent) return;
  _playerComponent->ActiveVisual(true);
  PoolParticle* pool = _poolManager != nullptr ? _poolManager->poolParticle() : nullptr;
  if (pool == nullptr) return;
  if (Particle* effect = pool->GetParticle(TypeParticle::revivel)) {
    effect->entity().transform().setPosition(_playerComponent->entity().transform().position() +
                                             glm::vec3(0.0f, 1.0f, 0.0f));
  }
}

float PlayerHealth::maxHealth() const {
  return _maxHealth + amount(TypeOutfit::bodyArmor, TypeImprove::health);
}

void PlayerHealth::setMaxHealth(float value) {
  _maxHealth = value;
  onHealth.raise(health(), maxHealth());
}

void PlayerHealth::setHealth(float value) {
  if (!isActiveAndEnabled() || !isLifing()) return;
  if (value > 0.0f) {
    _health = std::min(value, maxHealth());
  } else {
    _health = 0.0f;
    if (_playerComponent) _playerComponent->ChangeState(TypeState::die);
  }
  onHealth.raise(health(), maxHealth());
}

bool PlayerHealth::isLifing() const {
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

void PlayerHealth::OnEnableOutfit(TypeOutfit typeofOutfit) {
  if (typeofOutfit != TypeOutfit::bodyArmor && typeofOutfit != TypeOutfit::helmet) return;
  OutfitMain* piece = outfit(typeofOutfit);
  if (piece == nullptr || !_playerComponent) return;
  Player::Data& data = _playerComponent->data();
  if (!worn(data, typeofOutfit)) data.typeOutfits.push_back(typeofOutfit);
  piece->NextActiveSelfOutfit();
  piece->ActiveVisual(true);
  _playerComponent->SaveData();
}

// The bar shows the new maximum; the base maximum stays as it is.
void PlayerHealth::Improve(const Outfit::Data& data) {
  if (OutfitMain* piece = outfit(data.typeofOutfit)) piece->Improve(data.typeofImprove);
  onHealth.raise(health(), maxHealth());
}
