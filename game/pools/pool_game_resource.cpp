#include "game/pools/pool_game_resource.hpp"

#include "game/core/event_manager.hpp"
#include "game/pools/keyed_template_pool.hpp"

// A pool makes, parks and hands out its kind of piece, so it knows the pieces of the subsystems
// above it.
#include "game/economy/game_resource_component.hpp"
#include "game/economy/rare_crystal_main.hpp"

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
  _keyRareCrystals.giveBack(component, component->data.typeofRareCrystal, _rareCrystalParent,
                            world());
}

namespace {

// A template that has not run its first frame yet still names its resource through its record.
const std::string& resourceNameOf(const GameResourceComponent::Main& component) {
  const std::string& own = component.gameResourceData().resourceName;
  if (!own.empty() || component.gameResourceConfigSO() == nullptr) return own;
  return component.gameResourceConfigSO()->data().resourceName;
}

}  // namespace

GameResourceComponent::Main* PoolGameResource::GetGamerResource(const std::string& resourceName) {
  bool fresh = false;
  GameResourceComponent::Main* made = pool_steps::take(
      _keyGameResources, _gameResourceComponents, resourceName,
      [](const GameResourceComponent::Main& c) -> const std::string& { return resourceNameOf(c); },
      world(), fresh);
  if (made != nullptr) made->entity().setActive(true);
  return made;
}

void PoolGameResource::PutGameResource(GameResourceComponent::Main* component) {
  if (component == nullptr) return;
  _keyGameResources.giveBack(component, resourceNameOf(*component), _gameResoucreParent, world());
}

void PoolGameResource::Clear() {
  _keyGameResources.clear();
  _keyRareCrystals.clear();
}
