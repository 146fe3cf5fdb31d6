/*
 * Ties a crystal to its pool, its location and the purse. Creation hands the data and config to
 * the base class, a jump request is remembered and passed on to the move component, and death pays
 * out one crystal before the object goes back to the pool.
 */
#include "game/economy/rare_crystal_main.hpp"

#include "engine/core/transform.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/economy/rare_crystal_move.hpp"
#include "game/pools/pool_manager.hpp"

// A placed crystal reports itself taken to the location that lists it.
#include "game/world/location_main.hpp"

void RareCrystalMain::onCreate() {
  setGameResourceData(data);
  GameResourceComponent::Main::onCreate();
  setBaseUnitConfigSO(rareCrystalConfigSO_);
  // Also here, so a crystal given back before its first frame goes back under its own colour.
  if (rareCrystalConfigSO_ != nullptr) {
    data.typeofRareCrystal = rareCrystalConfigSO_->typeofRareCrystal;
  }
}

void RareCrystalMain::StartInit() {
  if (rareCrystalConfigSO_ != nullptr) {
    // The colour is taken from the config again on each init, so Die pays out and pools the
    // crystal under the configured colour.
    data.typeofRareCrystal = rareCrystalConfigSO_->typeofRareCrystal;
  }
  GameResourceComponent::Main::StartInit();
}

void RareCrystalMain::UpdateJumpToTarget(const glm::vec3& jumpPointTarget) {
  jumpPointTarget_ = jumpPointTarget;
  if (auto* move = GetComponentFromItem<RareCrystalMove>()) {
    move->UpdateJumpToTarget(jumpPointTarget);
  }
}

void RareCrystalMain::Die() {
  if (_poolManager != nullptr && _poolManager->poolParticle() != nullptr) {
    if (Particle* burst = _poolManager->poolParticle()->GetParticle(TypeParticle::rareCrystal)) {
      burst->transform().setPosition(transform().position());
    }
  }
  if (LocationMain* location = _locationComponent.get()) location->UpdateList(this, nullptr);
  if (_gameResourceManager != nullptr) {
    _gameResourceManager->AddRareCrystal(data.typeofRareCrystal, 1);
  }
  // Comes last because the steps above still read this crystal's position and colour, and the pool
  // takes the object over here.
  if (_poolManager != nullptr && _poolManager->poolGameResource() != nullptr) {
    _poolManager->poolGameResource()->PutRareCrystal(this);
  }
}
