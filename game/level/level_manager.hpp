#pragma once
// Remembers which world the player is in, whether the tutorial is done and the most locations
// ever open at once, and moves the player from the tutorial world to the open world.
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"

class LocationMain;

class LevelManager : public engine::Component {
 public:
  struct Data {
    std::string sceneName;
    // True once the tutorial is finished (the saved name says the opposite, and saves rely on it).
    bool isTutorial = false;
    int levelNumber = 0;

    static constexpr auto fields() {
      return std::tuple{engine::field("sceneName", &Data::sceneName),
                        engine::field("isTutorial", &Data::isTutorial),
                        engine::field("levelNumber", &Data::levelNumber)};
    }
  };

  static constexpr const char* _keySaveData = "LevelManager";
  // The switch of the most recently created world's manager; every save owner reads it.
  static inline bool isClearData = false;

  void Init();
  void LevelStart();
  void TakeLocation(LocationMain* locationMain);
  bool CheckLocation(const std::string& locationName) const;
  void OnChangeTutorial(bool isTutorial);
  void FinishTutorial();
  void LevelFinishTutorial();
  void LoadScene(const std::string& sceneName);
  void Next();
  void SaveData();

  const Data& data() const { return data_; }
  int currentLevelNumber() const { return _currentLevelNumber; }

  // Every other save owner reads the clear-data switch when it loads.
  int creationPriority() const override { return -1000; }

  static constexpr auto fields() {
    using C = LevelManager;
    return std::tuple{engine::worldName("_openWorldScene", &C::_openWorldScene),
                      engine::worldName("_tutorialWorldScene", &C::_tutorialWorldScene),
                      engine::worldName("_testScene", &C::_testScene),
                      engine::field("_isClearData", &C::_isClearData),
                      engine::field("_locationMains", &C::_locationMains),
                      engine::field("data", &C::data_)};
  }
  static constexpr auto methods() {
    return std::tuple{engine::method("FinishTutorial", &LevelManager::FinishTutorial),
                      engine::method("Next", &LevelManager::Next)};
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override { SaveData(); }
  void onAppPause(bool paused) override;
  void onAppFocus(bool focused) override;

 private:
  std::string _openWorldScene;
  std::string _tutorialWorldScene;
  std::string _testScene;
  bool _isClearData = false;
  std::vector<engine::Ref<LocationMain>> _locationMains;
  std::vector<engine::Ref<LocationMain>> _openLocations;
  Data data_;
  int _currentLevelNumber = 0;
};
