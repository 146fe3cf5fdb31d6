#pragma once
// A location of the world, known to the level manager by its name. So far it knows when its
// opening animation ends and whether that end brings the hero in; paying for it, saving it and
// opening the next location arrive with the locations work.
#include <string>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/ref.hpp"
#include "game/units/main.hpp"

class LocationAnimationEvent;

class LocationMain : public BaseUnitComponent::Main {
 public:
  std::string locationName;

  bool isSpawnPlayer() const { return _isSpawnPlayer; }
  // The end of the opening: the location is done (dead), every location hears of it, and the
  // spawning one makes the hero appear.
  void OnEndAnimation();

  static constexpr auto fields() {
    return std::tuple_cat(
        BaseUnitComponent::Main::fields(),
        std::tuple{engine::field("locationName", &LocationMain::locationName),
                   engine::field("_isSpawnPlayer", &LocationMain::_isSpawnPlayer)});
  }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  bool _isSpawnPlayer = false;

 private:
  engine::Ref<LocationAnimationEvent> _locationAnimationEvent;
};
