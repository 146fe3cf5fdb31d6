#include "game/player/player_detect.hpp"

#include "game/player/player_main.hpp"

BaseUnitComponent::Main* PlayerDetect::baseUnitComponent() const {
  return _playerComponent.get();
}
