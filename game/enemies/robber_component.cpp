/*
 * Adds theft to the swordsman's main component. A landed blow reaches OnApplyDamage through the
 * attack's event, which moves a fixed amount out of the resource manager and into a running tally,
 * then shows flying pieces. Die pays the tally back and clears it before the swordsman's own death
 * runs. The attack must be found in onCreate before onEnable can subscribe to it.
 */
#include "game/enemies/robber_component.hpp"

#include "engine/core/transform.hpp"
#include "game/economy/debris_main.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/enemies/robber_attack.hpp"
#include "game/pools/pool_manager.hpp"

// The pieces fly from where the hero stands now.
#include "game/player/player_move.hpp"

namespace {

constexpr int kAmountPerPiece = 3;

}  // namespace

void RobberComponent::onCreate() {
  // The robber's field list starts from EnemyMain's and leaves out the swordsman's record, so the
  // inherited pointer is filled here, before the base class is created.
  _swordsmanConfigSO = _robberConfigSO;
  SwordsmanMain::onCreate();
  _robberAttack = GetComponentFromItem<RobberAttack>();
}

void RobberComponent::StartInit() {
  SwordsmanMain::StartInit();
  // Without a record the amount keeps its value, which starts at zero.
  if (_robberConfigSO != nullptr) _increaseAmountTakeGold = _robberConfigSO->amountTakeGold;
}

void RobberComponent::onEnable() {
  SwordsmanMain::onEnable();
  if (_robberAttack != nullptr) {
    _robberAttack->onApplyDamage.subscribe(this, &RobberComponent::OnApplyDamage);
  }
}

void RobberComponent::onDisable() {
  SwordsmanMain::onDisable();
  if (_robberAttack != nullptr) {
    _robberAttack->onApplyDamage.unsubscribe(this, &RobberComponent::OnApplyDamage);
  }
}

void RobberComponent::OnApplyDamage() {
  if (_gameResourceManager == nullptr || _robberConfigSO == nullptr) return;
  const GameResource::Data& stolen = _robberConfigSO->data();
  // Theft is all or nothing: when the check fails, neither the inventory nor the tally changes.
  if (!_gameResourceManager->checkMoreResource(stolen.resourceName, _increaseAmountTakeGold))
    return;
  _gameResourceManager->RemoveResource(stolen, _increaseAmountTakeGold, false);
  _currentAmountTakeGold += _increaseAmountTakeGold;
  ShowStolenPieces();
}

// One piece per three stolen: one or two stolen show nothing.
void RobberComponent::ShowStolenPieces() {
  // Called only from OnApplyDamage, which has already made sure that the record is not null.
  PoolDynamicGUI* pool = _poolManager != nullptr ? _poolManager->poolDynamicGUI() : nullptr;
  if (pool == nullptr || !_randomVector) return;
  const glm::vec3 position = transform().position();
  const glm::vec3 hero = PlayerMove::Position;
  // Integer division drops the remainder: 7 stolen gives 7 / 3 = 2 pieces.
  for (int i = 0; i < _increaseAmountTakeGold / kAmountPerPiece; ++i) {
    const glm::vec3 offset = _randomVector->XYZ({-2.0f, 2.0f}, true, false, true);
    // Drawn once per piece and used twice, so that the piece starts at the hero at the same height
    // as its jump point.
    const float height = position.y + _randomVector->XYZ({1.0f, 3.0f}, false, true, false).y;
    const glm::vec3 jump{position.x + offset.x, height, position.z + offset.z};
    if (DebrisMain* debris =
            pool->GetDebris(_robberConfigSO->typeDebris(), jump, position, false)) {
      debris->transform().setPosition({hero.x, height, hero.z});
    }
  }
}

// The loot comes back once: what was given back is no longer owed at the next death.
void RobberComponent::Die() {
  // With 5 stolen per blow, three successful thefts leave a tally of 15, and that sum is returned
  // here in one call.
  if (_gameResourceManager != nullptr && _robberConfigSO != nullptr && _currentAmountTakeGold > 0) {
    _gameResourceManager->AddResource(_robberConfigSO->data(), _currentAmountTakeGold);
  }
  _currentAmountTakeGold = 0;
  if (_moneyCoinsEffect) _moneyCoinsEffect->play();
  SwordsmanMain::Die();
}
