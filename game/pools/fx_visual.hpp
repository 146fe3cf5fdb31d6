#pragma once
// A looping scenery effect that is switched off while the camera is far, to save drawing time.
#include <tuple>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/particle_system.hpp"

class FxVisual : public engine::Component {
 public:
  static constexpr auto fields() {
    return std::tuple{engine::field("_distance", &FxVisual::_distance),
                      engine::field("_interavl", &FxVisual::_interavl)};
  }

 protected:
  void onCreate() override;
  void update() override;

 private:
  engine::Ref<engine::Transform> _mainCameraT;
  float _distance = 80.0f;
  float _countTime = 0.0f;
  float _interavl = 1.0f;  // seconds between distance checks
  engine::Ref<engine::ParticleSystem> _particleSystem;
};
