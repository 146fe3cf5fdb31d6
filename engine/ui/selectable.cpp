/*
 * Keeps an element's image in step with whether the element can be used, and gates clicks on the
 * same condition. Usable means its own switch and the state of the groups around it; setters and
 * onEnable() pass the group state to showState(), which combines the two.
 */
#include "engine/ui/selectable.hpp"

#include "engine/core/entity.hpp"
#include "engine/ui/canvas_group.hpp"

namespace engine {

void Selectable::setInteractable(bool interactable) {
  interactable_ = interactable;
  if (isActiveAndEnabled()) showState(groupStateOf(entity()).interactable);
}

bool Selectable::isInteractable() const {
  return interactable_ && groupStateOf(entity()).interactable;
}

bool Selectable::click() {
  if (!isActiveAndEnabled() || !isInteractable()) return false;
  submit();
  return true;
}

Image* Selectable::targetImage() const {
  if (Image* authored = targetImage_.get()) return authored;
  return entity().getComponent<Image>();
}

void Selectable::setTargetImage(Image* image) {
  // Must run before targetImage_ changes, because targetImage() reads it; otherwise the old image
  // would keep the disabled sprite.
  if (Image* previous = targetImage()) previous->swapSprite({});
  targetImage_ = image;
  if (isActiveAndEnabled()) showState(groupStateOf(entity()).interactable);
}

void Selectable::setDisabledSprite(std::string sprite) {
  disabledSprite_ = std::move(sprite);
  if (isActiveAndEnabled()) showState(groupStateOf(entity()).interactable);
}

void Selectable::onEnable() {
  showState(groupStateOf(entity()).interactable);
}

void Selectable::onDisable() {
  if (Image* image = targetImage()) image->swapSprite({});
}

void Selectable::showState(bool groupsInteractable) {
  Image* image = targetImage();
  if (image == nullptr) return;
  const bool usable = interactable_ && groupsInteractable;
  // With no disabled sprite set, an unusable element keeps its ordinary look.
  image->swapSprite(usable || disabledSprite_.empty() ? std::string_view{}
                                                      : std::string_view(disabledSprite_));
}

}  // namespace engine
