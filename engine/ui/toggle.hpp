#pragma once
// An on/off switch: each press flips it and reports the new value.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void setIsOn(bool on);
  // For code that restores a saved value and must not hear its own echo.
  void setIsOnWithoutNotify(bool on);

  // The mark shown while on (enabled exactly while the toggle is on); may be null.
  Graphic* graphic() const { return graphic_.get(); }
  void setGraphic(Graphic* graphic);

  static constexpr auto fields() {
    return std::tuple_cat(Selectable::fields(), std::tuple{field("isOn", &Toggle::isOn_),
                                                           field("graphic", &Toggle::graphic_)});
  }

 protected:
  void submit() override { setIsOn(!isOn_); }
  void onEnable() override;

 private:
  void showMark() const;

  bool isOn_ = false;
  Ref<Graphic> graphic_;
};

}  // namespace engine
