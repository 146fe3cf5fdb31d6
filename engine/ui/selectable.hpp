#pragma once
// Base of the elements a press acts on (buttons, toggles). It takes presses through the graphics
// of its entity and of its children, and only while it and every group around it are
// interactable. A disabled sprite, when set, is shown on its image while it cannot be used.
#include <string>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace engine {

class Selectable : public Component {
 public:
  // The element's own switch.
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  // The own switch and every enclosing group's.
  bool isInteractable() const;

  // Acts as a completed press would. Nothing happens (false) while the element is inactive or
  // cannot be used.
  bool click();

  // The authored image, else the Image on this entity.
  Image* targetImage() const;
  void setTargetImage(Image* image);
  const std::string& disabledSprite() const { return disabledSprite_; }
  void setDisabledSprite(std::string sprite);

  static constexpr auto fields() {
    return std::tuple{field("interactable", &Selectable::interactable_),
                      field("targetImage", &Selectable::targetImage_),
                      field("disabledSprite", &Selectable::disabledSprite_)};
  }

 protected:
  Selectable() = default;
  // The press itself: a button clicks, a toggle flips.
  virtual void submit() = 0;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class CanvasLayout;
  // Puts the disabled sprite on the image, or takes it off.
  void showState(bool groupsInteractable);

  bool interactable_ = true;
  Ref<Image> targetImage_;
  std::string disabledSprite_;
};

}  // namespace engine
