#include "game/register_types.hpp"

#include "engine/content/engine_types.hpp"
#include "game/camera/camera_main.hpp"
#include "game/core/audio_manager.hpp"
#include "game/core/bootstrap.hpp"
#include "game/core/entity_dont_destroy.hpp"
#include "game/core/first_mono_installer.hpp"
#include "game/core/level_data_so.hpp"
#include "game/core/level_manager.hpp"
#include "game/core/main_canvas.hpp"
#include "game/core/time_manager.hpp"
#include "game/economy/game_resource_config_so.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/economy/rare_crystal_config_so.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/world/fog_manager.hpp"
#include "game/world/location_config_so.hpp"
#include "game/world/location_main.hpp"

void RegisterGameTypes(engine::TypeRegistry& types) {
  types.record<LevelDataSO>();
  types.record<GameResourceConfigSO>();
  types.record<RareCrystalConfigSO>();
  types.record<LocationConfigSO>();

  engine::registerEngineTypes(types);

  types.component<Bootstrap>();
  types.component<FirstMonoInstaller>();
  types.component<LevelManager>();
  types.component<AudioManager>();
  types.component<TimeManager>();
  types.component<EntityDontDestroy>();
  types.component<MainCanvas>();
  types.component<GameResourceManager>();
  types.component<PoolManager>();
  types.component<FogManager>();
  types.component<LocationMain>();
  types.component<CameraMain>();
}
