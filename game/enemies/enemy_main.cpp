/*
 * Ties the enemy's components together and runs its death and payment. The visual's distance event
 * drives ActiveScript(), which switches attack, movement, detection and the bar together. Die()
 * sets the death animation going and pays at once, while OnEndDeath() later hides the model and
 * starts the cool-down. Components are looked up once in onCreate() and tested for null before
 * use, so an enemy may lack some of them.
 */
#include "game/enemies/enemy_main.hpp"

#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "game/core/event_manager.hpp"
#include "game/economy/debris_main.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/economy/rare_crystal_main.hpp"
#include "game/enemies/enemy_animation_event.hpp"
#include "game/enemies/enemy_attack.hpp"
#include "game/enemies/enemy_gui.hpp"
#include "game/enemies/enemy_health.hpp"
#include "game/enemies/enemy_move.hpp"
#include "game/enemies/enemy_visual.hpp"
#include "game/enemies/enemy_zone_detect.hpp"
#include "game/pools/pool_manager.hpp"

// Debris flies to where the hero stands now, which only his movement knows.
#include "game/player/player_move.hpp"

namespace {

// Both rewards use whole-number division and drop the remainder: a maximum health of 50 gives 50 /
// 15 = 3 pieces of debris and 50 / 3 = 16 of the resource.
constexpr int kHealthPerDebris = 15;
constexpr int kHealthPerResource = 3;
constexpr float kRareCrystalChance = 1.5f;  // the two draws' sum must exceed it

}  // namespace

void EnemyMain::onCreate() {
  // The config, the data and the random source are set before the base's creation step at the end,
  // so that step already finds them in place.
  setGameResourceConfigSO(enemyConfigSO());
  setGameResourceData(data);
  _enemyAttack = GetComponentFromItem<EnemyAttack>();
  _enemyMove = GetComponentFromItem<EnemyMove>();
  _enemyZoneDetect = GetComponentFromItem<EnemyZoneDetect>();
  _enemyAnimationEvent = GetComponentFromItem<EnemyAnimationEvent>();
  _enemyGUI = GetComponentFromItem<EnemyGUI>();
  _enemyVisual = GetComponentFromItem<EnemyVisual>();
  _randomVector.emplace(world().runtime().random());
  GameResourceComponent::Main::onCreate();
}

void EnemyMain::StartInit() {
  // Without a config the experience stays at its default of 0 and the crystal type keeps the value
  // already in data.
  if (const EnemyConfigSO* config = enemyConfigSO()) {
    _expirience = config->amountExperience;
    data.typeofRareCristal = config->typeofRareCrystal;
  }
  GameResourceComponent::Main::StartInit();
}

void EnemyMain::onEnable() {
  BaseUnitComponent::Main::onEnable();
  if (_enemyVisual != nullptr)
    _enemyVisual->onActiveVisible.subscribe(this, &EnemyMain::ActiveScript);
  if (_enemyAnimationEvent != nullptr) {
    _enemyAnimationEvent->onEndDeath.subscribe(this, &EnemyMain::OnEndDeath);
  }
  EventManager::OnActiveControlInPlayer.subscribe(this, &EnemyMain::OnActiveControlInPlayer);
  EventManager::OnPlayerDied.subscribe(this, &EnemyMain::OnPlayerDied);
}

// Mirrors onEnable() pair by pair. The EventManager events are shared by all enemies, so a
// subscription left behind would go on calling this one while it is disabled, and enabling it
// again would add a second.
void EnemyMain::onDisable() {
  if (_enemyVisual != nullptr) {
    _enemyVisual->onActiveVisible.unsubscribe(this, &EnemyMain::ActiveScript);
  }
  if (_enemyAnimationEvent != nullptr) {
    _enemyAnimationEvent->onEndDeath.unsubscribe(this, &EnemyMain::OnEndDeath);
  }
  EventManager::OnActiveControlInPlayer.unsubscribe(this, &EnemyMain::OnActiveControlInPlayer);
  EventManager::OnPlayerDied.unsubscribe(this, &EnemyMain::OnPlayerDied);
}

void EnemyMain::ChangeState(TypeState typeofState) {
  // Undoes what Die() set: the Death flag is cleared before the base handles the new state,
  // otherwise the animator would still be told that the enemy is dead.
  if (typeofState == TypeState::revival) {
    ActiveDetectIcon(false);
    if (_enemyAnimationEvent != nullptr) _enemyAnimationEvent->SetBool(_animDeath, false);
  }
  GameResourceComponent::Main::ChangeState(typeofState);
}

void EnemyMain::UpdateTarget(BaseUnitComponent::Main* target) {
  if (_enemyMove != nullptr) _enemyMove->UpdateTarget(target);
  if (_enemyAttack != nullptr) _enemyAttack->UpdateTarget(target);
}

// The visual is left running on purpose of the wake-up: it raises the event that calls this
// method, so switching it off too would leave a sleeping enemy with nothing to wake it. Repeated
// calls with the same value are normal, since the event comes at every check.
void EnemyMain::ActiveScript(bool isActive) {
  if (_enemyAttack != nullptr) _enemyAttack->setEnabled(isActive);
  if (_enemyMove != nullptr) _enemyMove->setEnabled(isActive);
  if (_enemyZoneDetect != nullptr) _enemyZoneDetect->setEnabled(isActive);
  if (_enemyGUI != nullptr) _enemyGUI->entity().setActive(isActive);
}

// Replaces the resource base's respawn start: the respawn waits for the end of the death
// animation.
void EnemyMain::Die() {
  if (_enemyAnimationEvent != nullptr) _enemyAnimationEvent->SetBool(_animDeath, true);
  EventManager::OnGiveExpirience.raise(_expirience);
  DropRareCrystal();
  const EnemyHealth* health = GetComponentFromItem<EnemyHealth>();
  const float maxHealth = health != nullptr ? health->maxHealth() : 0.0f;
  // Converting NaN, infinity or a value beyond int's range is undefined in C++. The finite test
  // covers the first two, which then count as 0 and yield neither debris nor resource; 44.9
  // becomes 44.
  const int wholeMaxHealth = std::isfinite(maxHealth) ? static_cast<int>(std::trunc(maxHealth)) : 0;
  DropDebris(wholeMaxHealth);
  if (_gameResourceManager != nullptr && wholeMaxHealth >= kHealthPerResource) {
    _gameResourceManager->AddResource(gameResourceData(), wholeMaxHealth / kHealthPerResource);
  }
  EventManager::OnQuestEnemy.raise();
  static const std::string kNoText;
  EventManager::OnQuest.raise(TypeQuest::enemy, kNoText);
  ActiveDetectIcon(false);
}

// About one death in five drops a crystal; a red enemy drops its crystal every time.
void EnemyMain::DropRareCrystal() {
  PoolGameResource* pool = _poolManager != nullptr ? _poolManager->poolGameResource() : nullptr;
  if (pool == nullptr) return;
  engine::Random& random = world().runtime().random();
  // The sum runs from -4 to 4, with middle values likelier than the ends. For evenly spread draws
  // the chance of passing 1.5 is 2.5 * 2.5 / 32, about 0.195.
  const float first = random.range(-2.0f, 2.0f);
  const float second = random.range(-2.0f, 2.0f);
  if (!(first + second > kRareCrystalChance) && data.typeofRareCristal != TypeRareCrystal::red) {
    return;
  }
  const glm::vec3 position = transform().position();
  if (RareCrystalMain* crystal = pool->GetRareCrystal(data.typeofRareCristal, position)) {
    crystal->transform().setPosition(position);
  }
}

void EnemyMain::DropDebris(int wholeMaxHealth) {
  PoolDynamicGUI* pool = _poolManager != nullptr ? _poolManager->poolDynamicGUI() : nullptr;
  const EnemyConfigSO* config = enemyConfigSO();
  if (pool == nullptr || config == nullptr || !_randomVector) return;
  const glm::vec3 position = transform().position();
  // 14 gives no piece, 15 gives one and 44 gives two; a negative maximum gives none.
  const int pieces = wholeMaxHealth >= kHealthPerDebris ? wholeMaxHealth / kHealthPerDebris : 0;
  for (int i = 0; i < pieces; ++i) {
    const glm::vec3 offset = _randomVector->XYZ({-3.0f, 3.0f}, true, false, true);
    const float height = position.y + _randomVector->XYZ({2.0f, 4.0f}, false, true, false).y;
    // The piece starts straight above the enemy, and jump is a scattered point at the same height.
    // For an enemy at (10, 0, 10) with offset x 2, z -1 and height 3, the piece starts at (10, 3,
    // 10) and jump is (12, 3, 9).
    const glm::vec3 jump{position.x + offset.x, height, position.z + offset.z};
    if (DebrisMain* debris =
            pool->GetDebris(config->typeDebris(), jump, PlayerMove::Position, false)) {
      debris->transform().setPosition({position.x, height, position.z});
    }
  }
}

void EnemyMain::PlaceRevivelParticle() {
  PoolParticle* pool = _poolManager != nullptr ? _poolManager->poolParticle() : nullptr;
  if (pool == nullptr) return;
  if (Particle* particle = pool->GetParticle(TypeParticle::revivel)) {
    particle->transform().setPosition(transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
  }
}

void EnemyMain::OnEndDeath() {
  // The effect is placed before the model is hidden, so it marks the spot where the body vanishes.
  PlaceRevivelParticle();
  ActiveVisual(false);
  startRoutine(CooldownAppearance());
}

// While the camera flies the enemies neither move nor attack.
void EnemyMain::OnActiveControlInPlayer(bool isActive) {
  // Nothing is not among the states isMoving() refuses, so the movement's next decision can turn
  // it into move or idle; disable holds the movement until control returns.
  ChangeState(isActive ? TypeState::Nothing : TypeState::disable);
}

void EnemyMain::OnPlayerDied() {
  ActiveDetectIcon(false);
}
