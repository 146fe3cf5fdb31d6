/*
 * Places a disappearance particle at the chest whenever it is enabled and, at start, copies the
 * reward from the config into _data.
 */
#include "game/economy/chest_main.hpp"

#include "engine/core/transform.hpp"
#include "game/pools/pool_manager.hpp"

void ChestMain::onEnable() {
  BaseUnitComponent::Main::onEnable();
  if (_poolManager != nullptr && _poolManager->poolParticle() != nullptr) {
    if (Particle* puff = _poolManager->poolParticle()->GetParticle(TypeParticle::disappearance)) {
      puff->transform().setPosition(transform().position());
    }
  }
}

void ChestMain::Init() {
  // Without a config or its resource the reward keeps its defaults: an empty name, amount 0 and no
  // icon.
  if (_chestConfigSO == nullptr || _chestConfigSO->resourceConfig == nullptr) return;
  const GameResource::Data& resource = _chestConfigSO->resourceConfig->data();
  _data = Chest::Data(resource.resourceName, _chestConfigSO->resourceAmount, resource.icon);
}
