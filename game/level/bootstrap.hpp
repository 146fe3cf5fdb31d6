#pragma once
// The start scene's component: reads the progress record and loads the saved world, or the
// tutorial world on a first run.
#include <string>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"

class Bootstrap : public engine::Component {
 public:
  static constexpr const char* _keySaveData = "LevelManager";

  // The world a progress record names, if it is one of the three this scene knows; anything
  // else (a damaged or edited record) falls back to the tutorial world.
  std::string WorldToLoad(const std::string& savedName) const;

  static constexpr auto fields() {
    return std::tuple{engine::worldName("_openWorldScene", &Bootstrap::_openWorldScene),
                      engine::worldName("_tutorialWorldScene", &Bootstrap::_tutorialWorldScene),
                      engine::worldName("_testScene", &Bootstrap::_testScene)};
  }

 protected:
  void onCreate() override;

 private:
  std::string _openWorldScene;
  std::string _tutorialWorldScene;
  std::string _testScene;
};
