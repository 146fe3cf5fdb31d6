/*
 * Keeps the player's progress in data_. Init loads or seeds it at creation, gameplay calls change
 * it, and SaveData writes it whole on a newly taken location, a world change, a pause, loss of
 * focus and destruction. Both ways of finishing the tutorial, the event and the direct call, meet
 * in LevelFinishTutorial, which reports it and moves on through LoadScene.
 */
#include "game/level/level_manager.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "game/core/analytics_client.hpp"
#include "game/core/event_manager.hpp"
#include "game/core/save_owner.hpp"
#include "game/level/analytics_reports.hpp"
#include "game/world/location_main.hpp"

void LevelManager::onCreate() {
  // Must precede Init, which reads the static switch rather than the authored field.
  isClearData = _isClearData;
  world().runtime().time().setTargetFrameRate(60);
  Init();
}

void LevelManager::onEnable() {
  EventManager::OnChangeTutorial.subscribe(this, &LevelManager::OnChangeTutorial);
}

void LevelManager::onDisable() {
  EventManager::OnChangeTutorial.unsubscribe(this, &LevelManager::OnChangeTutorial);
}

void LevelManager::onAppPause(bool paused) {
  if (paused) SaveData();
}

void LevelManager::onAppFocus(bool focused) {
  if (!focused) SaveData();
}

void LevelManager::Init() {
  _openLocations.clear();
  data_ = LoadOrSeed<Data>(_keySaveData, isClearData, [this] {
    // Starts from data_, so the other values set in content survive and only the scene name is
    // replaced.
    Data fresh = data_;
    fresh.sceneName = _tutorialWorldScene;
    return fresh;
  });
  if (isClearData) {
    // Locations keep their records under their own names, so each is erased separately.
    for (const auto& location : _locationMains) {
      if (location) SaveDataManagar::Clear(location->locationName());
    }
  }
  // A count is never below 0, whatever the file said.
  data_.levelNumber = std::max(data_.levelNumber, 0);
  LevelStart();
}

void LevelManager::LevelStart() {
  if (auto* analytics = AnalyticsOf(*this)) {
    analytics->customEvent("level", {{data_.sceneName, "01_start"}}, true);
  }
}

void LevelManager::TakeLocation(LocationMain* locationMain) {
  for (const auto& open : _openLocations) {
    if (open.get() == locationMain) return;
  }
  _openLocations.emplace_back(locationMain);
  ++_currentLevelNumber;
  // Only a new high counts: with 3 saved, the first three locations taken change nothing here, and
  // the fourth sets 4, raises the event and reports it.
  if (data_.levelNumber < _currentLevelNumber) {
    data_.levelNumber = _currentLevelNumber;
    EventManager::OnChangeLevel.raise(data_.levelNumber);
    if (auto* analytics = AnalyticsOf(*this)) {
      const ::LevelStart report(data_.levelNumber, "", 0, "", 0, false, "normal", "classic");
      analytics->report("level_start", Json::GetClassToJson(report));
    }
  }
  SaveData();
}

bool LevelManager::CheckLocation(const std::string& locationName) const {
  for (const auto& open : _openLocations) {
    if (open && open->locationName() == locationName) return true;
  }
  return false;
}

void LevelManager::OnChangeTutorial(bool isTutorial) {
  data_.isTutorial = isTutorial;
  LevelFinishTutorial();
}

void LevelManager::FinishTutorial() {
  data_.isTutorial = true;
  LevelFinishTutorial();
}

void LevelManager::LevelFinishTutorial() {
  if (auto* analytics = AnalyticsOf(*this)) {
    analytics->customEvent("tutorial", {{"scene", "01_completed"}}, true);
    // Sent before sceneName changes, so the finish is filed under the world being left.
    analytics->customEvent("level", {{data_.sceneName, "01_finish"}}, true);
  }
  // Set before LoadScene, whose save must already name the open world for the next start.
  data_.sceneName = _openWorldScene;
  LoadScene(data_.sceneName);
}

void LevelManager::LoadScene(const std::string& sceneName) {
  SaveData();
  world().runtime().loadWorld(sceneName);
  EventManager::OnLoadLevel.raise();
}

void LevelManager::Next() {
  LoadScene(_testScene);
}

void LevelManager::SaveData() {
  SaveDataManagar::Save(_keySaveData, data_);
}
