/*
 * Chooses the world to start in. A saved record supplies the name, a first run takes the tutorial
 * world, and WorldToLoad checks either one against the scene's three names. A replaced name is
 * written back before the world loads.
 */
#include "game/level/bootstrap.hpp"

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/level/level_manager.hpp"

void Bootstrap::onCreate() {
  LevelManager::Data data;
  const bool saved = SaveDataManagar::CheckData(_keySaveData);
  if (saved) {
    data = SaveDataManagar::Load<LevelManager::Data>(_keySaveData);
  } else {
    data.sceneName = _tutorialWorldScene;
  }
  const std::string worldName = WorldToLoad(data.sceneName);
  if (saved && worldName != data.sceneName) {
    // Mended in the record too, or every start would meet the same name and warn again.
    data.sceneName = worldName;
    SaveDataManagar::Save(_keySaveData, data);
  }
  world().runtime().loadWorld(worldName);
}

std::string Bootstrap::WorldToLoad(const std::string& savedName) const {
  // The empty test is needed because a scene field left unset is empty too and would match an
  // empty saved name.
  const bool known =
      !savedName.empty() &&
      (savedName == _openWorldScene || savedName == _tutorialWorldScene || savedName == _testScene);
  if (!known) {
    engine::log::warn(
        "The progress record names the world '{}', which is not one of ours; "
        "loading '{}'",
        savedName, _tutorialWorldScene);
    return _tutorialWorldScene;
  }
  return savedName;
}
