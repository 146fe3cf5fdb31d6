/*
 * Holds an on/off value and mirrors it in the enabled flag of an optional mark.
 */
#include "engine/ui/toggle.hpp"

#include "engine/core/guarded.hpp"

namespace engine {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  // Stored before the event is raised, so listeners asking isOn() read the new value.
  setIsOnWithoutNotify(on);
  guarded(*this, "value changed", [&] { onValueChanged.raise(on); });
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  showMark();
}

void Toggle::setGraphic(Graphic* graphic) {
  graphic_ = graphic;
  showMark();
}

void Toggle::onEnable() {
  Selectable::onEnable();
  showMark();
}

void Toggle::showMark() const {
  if (Graphic* mark = graphic_.get()) mark->setEnabled(isOn_);
}

}  // namespace engine
