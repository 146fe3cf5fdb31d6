#pragma once
// Pauses the world for windows: game time stops, unscaled time goes on.
#include "engine/core/component.hpp"

class TimeManager : public engine::Component {
 public:
  void Stop();
  void Resume();
};
