/*
 * Works out whether a pooled piece is moving; a piece without its main counts as still.
 */
#include "game/pools/dynamic_gui_component.hpp"

namespace DynamicGUIComponent {

bool Move::isMoving() const {
  const bool moving =
      enabled() && _dynamicComponent && _dynamicComponent->typeState() != TypeState::die;
  const_cast<Move*>(this)->_isMoving = moving;
  return moving;
}

}  // namespace DynamicGUIComponent
