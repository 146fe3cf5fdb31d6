/*
 * Reports the stored detection flag unless the linked unit exists and is in state die.
 */
#include "game/economy/need_resource_component.hpp"

namespace NeedResourceComponent {

bool Detection::isDetect() const {
  if (_needResourceComponent != nullptr && _needResourceComponent->typeState() == TypeState::die) {
    return false;
  }
  return _isDetect;
}

}  // namespace NeedResourceComponent
