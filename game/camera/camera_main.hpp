#pragma once
// The camera unit's main component; the world's single one is what overhead labels face.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/di/container.hpp"
#include "game/camera/camera_config_so.hpp"
#include "game/units/main.hpp"

// Binds itself as the world's camera when the world starts, for whatever injects it.
class CameraMain : public BaseUnitComponent::Main, public engine::Installer {
 public:
  const CameraConfigSO* cameraConfigSO() const { return _cameraConfigSO; }
  void installBindings(engine::Container& container) override { container.bind(this); }

  static constexpr auto fields() {
    return std::tuple_cat(
        Main::fields(), std::tuple{engine::field("cameraConfigSO", &CameraMain::_cameraConfigSO)});
  }

 protected:
  void onCreate() override;

  const CameraConfigSO* _cameraConfigSO = nullptr;
};
