/*
 * Turns each hit on a tree or rock into lost health, flying pieces, effects and a gain for the
 * inventory, and keeps the visible parts in step with health. onStart derives one falling
 * threshold per part except the last; RemoveHealth then lowers health and lets DisablePart walk
 * past every threshold crossed. _indexHealth remembers how far that walk has come, and the revival
 * state resets it through EnablePart. Wood swaps one part for the next, while other kinds start
 * with all parts shown and lose them one at a time.
 */
#include "game/economy/resource_health.hpp"

#include <cmath>
#include <limits>

#include "engine/core/transform.hpp"
#include "game/economy/debris_main.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/economy/resource_visual.hpp"
#include "game/pools/pool_manager.hpp"

// Debris flies to wherever the hero stands now, which only his movement knows.
#include "game/player/player_move.hpp"

namespace {

// Saturating, with anything that is no number counted as 0.
int saturatingInt(double value) {
  if (!std::isfinite(value)) return 0;
  // Converting a double outside the range of int is undefined behaviour in C++, so both ends are
  // caught before the cast.
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

}  // namespace

void ResourceHealth::onCreate() {
  setGameResourceComponent(_reourceComponent.get());
  if (_reourceComponent)
    _resourceVisual = _reourceComponent->GetComponentFromItem<ResourceVisual>();
  GameResourceComponent::Health::onCreate();
}

void ResourceHealth::onStart() {
  BaseUnitComponent::Health::onStart();
  const ResourceConfigSO* config =
      _reourceComponent ? _reourceComponent->resourceConfigSO() : nullptr;
  // Must be set before isWood is asked below, since that compares this very field.
  if (config != nullptr) _typeDebris = config->typeDebris();
  const std::size_t stages = _parts.size();
  _amountHealthParts.clear();
  // With fewer than two parts there is no stage to lose: the threshold list stays empty and
  // DisablePart does nothing.
  if (stages < 2) return;
  // Three parts and a maximum health of 90 give a step of 30 and the thresholds 60 and 30.
  const float step = maxHealth() / static_cast<float>(stages);
  for (std::size_t i = 0; i + 1 < stages; ++i) {
    _amountHealthParts.push_back(maxHealth() - step * static_cast<float>(i + 1));
  }
  // Wood shows one stage at a time; the first and the stump keep their authored state.
  if (isWood()) {
    for (std::size_t i = 1; i + 1 < stages; ++i) SetPartActive(i, false);
  }
}

void ResourceHealth::SetPartActive(std::size_t index, bool isActive) {
  if (index < _parts.size() && _parts[index]) _parts[index]->setActive(isActive);
}

// The whole damage counts, even beyond what health was left; so the killing hit's death comes
// before its gain.
void ResourceHealth::RemoveHealth(float amount) {
  if (!std::isfinite(amount)) amount = 0.0f;
  // Health falls first, so that DisablePart below compares the thresholds with the reduced value.
  BaseUnitComponent::Health::RemoveHealth(amount);
  DropPieces(amount);
  if (_resourceVisual != nullptr) _resourceVisual->ShakeRotation();
  if (isWood() && _shakeEffect) _shakeEffect->play();
  if (_takDamageEffect) _takDamageEffect->play();
  DisablePart();
  if (_gameResourceManager != nullptr && gameResourceComponent() != nullptr) {
    // The gain is cut to whole units and capped at the maximum health. A hit of 2.5 on an object
    // with 10 health adds 2, although DropPieces rounds up and shows 3 pieces.
    const int gained = saturatingInt(std::trunc(std::fmin(amount, maxHealth())));
    _gameResourceManager->AddResource(gameResourceComponent()->gameResourceData(), gained);
  }
}

// One debris piece and one "+1" icon per whole unit of damage, started or not.
void ResourceHealth::DropPieces(float amount) {
  PoolDynamicGUI* pool = _poolManager != nullptr ? _poolManager->poolDynamicGUI() : nullptr;
  // Without a pool or a random source only the show is skipped; RemoveHealth still books the gain.
  if (pool == nullptr || !_randomVector || gameResourceComponent() == nullptr) return;
  const glm::vec3 position = gameResourceComponent()->transform().position();
  // Read once per hit, so all the pieces of one hit are given the same hero position.
  const glm::vec3 hero = PlayerMove::Position;
  const ResourceConfigSO* config = _reourceComponent->resourceConfigSO();
  const engine::Sprite* icon = config != nullptr ? config->data().icon : nullptr;
  const int rounds = saturatingInt(std::ceil(static_cast<double>(amount)));
  for (int k = 0; k < rounds; ++k) {
    const glm::vec3 jump = position + _randomVector->XYZ({-3.0f, 3.0f}, true, false, true) +
                           _randomVector->XYZ({2.0f, 4.0f}, false, true, false);
    if (DebrisMain* debris = pool->GetDebris(_typeDebris, jump, hero, false)) {
      // Takes only the height from the random jump point and keeps the object's own x and z, so
      // pieces appear above the object and not beside it.
      debris->transform().setPosition({position.x, jump.y, position.z});
    }
    const glm::vec3 iconAt = position + _randomVector->XYZ({-0.5f, 0.5f}, true, false, true) +
                             _randomVector->XYZ({4.0f, 6.0f}, false, true, false);
    if (ResourceDynamicGUIMain* flying = pool->GetResourceGUI(icon, 1)) {
      flying->transform().setPosition(iconAt);
    }
  }
}

void ResourceHealth::DisablePart() {
  const std::size_t lastStage = _parts.empty() ? 0 : _parts.size() - 1;
  // A loop, because one strong hit can cross several thresholds. With 60 and 30, health 50 removes
  // part 0 and stops at index 1; health 20 from the start removes parts 0 and 1. Health of exactly
  // 60 removes nothing, as the comparison is strict.
  while (static_cast<std::size_t>(_indexHealth) < _amountHealthParts.size() &&
         health() < _amountHealthParts[static_cast<std::size_t>(_indexHealth)]) {
    SetPartActive(static_cast<std::size_t>(_indexHealth), false);
    ++_indexHealth;
    if (isWood()) {
      // The index has already moved on, so this shows the part that replaces the one just hidden.
      SetPartActive(static_cast<std::size_t>(_indexHealth), true);
      if (_fellingEffect) _fellingEffect->play();
    }
    if (static_cast<std::size_t>(_indexHealth) >= lastStage) {
      // Only the last part is left, so whatever health remains is dropped: in the example above,
      // 20 becomes 0.
      setHealth(0.0f);
      return;
    }
  }
}

void ResourceHealth::EnablePart() {
  // Wood hides all its parts here and gets part 0 back below; other kinds show the whole set.
  for (std::size_t i = 0; i < _parts.size(); ++i) SetPartActive(i, !isWood());
  // Back to the first threshold, or the regrown object would skip the stages it lost in its last
  // life.
  _indexHealth = 0;
  SetPartActive(0, true);
}

void ResourceHealth::OnState(TypeState typeState) {
  if (typeState == TypeState::revival) EnablePart();
  GameResourceComponent::Health::OnState(typeState);
}
