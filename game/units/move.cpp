/*
 * Copies the configured speeds and records the starting placement. Without a configuration the
 * speeds keep their values, but the placement is still recorded.
 */
#include "game/units/move.hpp"

#include "engine/core/transform.hpp"

namespace BaseUnitComponent {

void Move::onStart() {
  if (const BaseObjectConfigSO* config =
          _baseUnitComponent ? _baseUnitComponent->baseUnitConfigSO() : nullptr) {
    setSpeedRotate(config->speedRotate);
    setSpeedForward(config->speedForward);
    setSpeedBackward(config->speedBackward);
  }
  startPos_ = transform().position();
  startRot_ = transform().rotation();
}

}  // namespace BaseUnitComponent
