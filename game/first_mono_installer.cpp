/*
 * Looks up each manager in the world, binds it by its type in the container and keeps the pointer.
 * Fields declared as injected, such as the robber's _levelManager, ask for such managers.
 */
#include "game/first_mono_installer.hpp"

#include "engine/core/world.hpp"
#include "game/core/audio_manager.hpp"
#include "game/core/time_manager.hpp"
#include "game/economy/game_resource_manager.hpp"
#include "game/level/level_manager.hpp"
#include "game/pools/pool_manager.hpp"
#include "game/world/fog_manager.hpp"

namespace {

// When none is found nothing is bound and null is returned, so the member stays null and the other
// managers are still bound.
template <class T>
T* bindSingle(engine::World& world, engine::Container& container) {
  T* found = world.findFirst<T>(true);
  if (found != nullptr) container.bind<T>(found);
  return found;
}

}  // namespace

void FirstMonoInstaller::InstallBindings(engine::Container& container) {
  engine::World& w = world();
  _levelManager = bindSingle<LevelManager>(w, container);
  _audioManager = bindSingle<AudioManager>(w, container);
  _gameResourceManager = bindSingle<GameResourceManager>(w, container);
  _poolManager = bindSingle<PoolManager>(w, container);
  _timeManager = bindSingle<TimeManager>(w, container);
  _fogManager = bindSingle<FogManager>(w, container);
}
