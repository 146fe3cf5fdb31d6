#include "game/pools/pool_game_resource.hpp"

#include "game/core/event_manager.hpp"
#include "game/pools/keyed_template_pool.hpp"

void PoolGameResource::onEnable() {
  EventManager::OnLoadLevel.subscribe(this, &PoolGameResource::Clear);
}

void PoolGameResource::onDisable() {
  EventManager::OnLoadLevel.unsubscribe(this, &PoolGameResource::Clear);
}

// A parked crystal is shown before it is aimed, a new copy is aimed before it is shown.
RareCrystalMain* PoolGameResource::GetRareCrystal(TypeRareCrystal typeofRareCrystal,
                                                  const glm::vec3& jumpPointTarget) {
  bool fresh = false;
  RareCrystalMain* crystal = pool_steps::take(
      _keyRareCrystals, _rareCrystalComponents, typeofRareCrystal,
      [](const RareCrystalMain& c) {
        return c.rareCrystalConfigSO() != nullptr ? c.rareCrystalConfigSO()->typeofRareCrystal
                                                  : TypeRareCrystal::Nothing;
      },
      world(), fresh);
  if (crystal == nullptr) return nullptr;
  if (fresh) crystal->UpdateJumpToTarget(jumpPointTarget);
  crystal->entity().setActive(true);
  if (!fresh) crystal->UpdateJumpToTarget(jumpPointTarget);
  return crystal;
}

// On return the key is the crystal's own colour, not its record's.
void PoolGameResource::PutRareCrystal(RareCrystalMain* component) {
  if (component == nullptr) return;
  _keyRareCrystals.giveBack(component, component->data.typeofRareCrystal, world());
}

void PoolGameResource::Clear() {
  _keyRareCrystals.clear();
}
