#pragma once
// A piece of scenery that drops into place from high above once its location is open, on the
// first camera arrival after that.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

class LevelManager;
class LocationMain;

class LocationClose : public engine::Component {
 public:
  void OnEndCameraMoveOnLocation();

  static constexpr auto fields() {
    using C = LocationClose;
    return std::tuple{engine::injected("_levelManager", &C::_levelManager),
                      engine::field("_locationMain", &C::_locationMain),
                      engine::field("_moveSpeed", &C::_moveSpeed)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  engine::Routine Drop();

  LevelManager* _levelManager = nullptr;
  engine::Ref<LocationMain> _locationMain;
  float _moveSpeed = 2.0f;  // units a second of game time
  bool _isActive = false;   // the drop has begun
};
