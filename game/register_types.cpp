/*
 * Fills one registry by handing it in turn to the engine, to each game subsystem and last to a
 * direct registration. FirstMonoInstaller is the only type named here; the others stay in their
 * subsystem's own function, so a new subsystem needs its header and its call added here.
 */
#include "game/register_types.hpp"

#include "engine/content/engine_types.hpp"
#include "engine/content/type_registry.hpp"
#include "game/camera/register_types.hpp"
#include "game/core/register_types.hpp"
#include "game/economy/register_types.hpp"
#include "game/enemies/register_types.hpp"
#include "game/first_mono_installer.hpp"
#include "game/level/register_types.hpp"
#include "game/player/register_types.hpp"
#include "game/pools/register_types.hpp"
#include "game/quests/register_types.hpp"
#include "game/shops/register_types.hpp"
#include "game/ui/register_types.hpp"
#include "game/world/register_types.hpp"

void RegisterGameTypes(engine::TypeRegistry& types) {
  engine::registerEngineTypes(types);
  RegisterCoreTypes(types);
  RegisterLevelTypes(types);
  RegisterWorldTypes(types);
  RegisterCameraTypes(types);
  RegisterPoolTypes(types);
  RegisterEconomyTypes(types);
  RegisterShopTypes(types);
  RegisterEnemyTypes(types);
  RegisterQuestTypes(types);
  RegisterPlayerTypes(types);
  RegisterUITypes(types);
  types.component<FirstMonoInstaller>();
}
