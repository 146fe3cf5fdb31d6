#include "engine/ui/rect_transform.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

glm::vec2 RectTransform::anchoredPosition() const {
  if (!placed_) return anchoredPosition_;
  return glm::vec2(transform().localPosition()) - anchorReference_;
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
  anchoredPosition_ = position;
  if (!placed_) return;
  const glm::vec3 local = transform().localPosition();
  transform().setLocalPosition({anchorReference_ + position, local.z});
}

const RectTransform::Parts& RectTransform::parts() const {
  const auto& components = entity().components();
  if (parts_.scanned == components.size()) return parts_;
  parts_ = {};
  for (const auto& component : components) {
    Component* c = component.get();
    if (parts_.graphic == nullptr) parts_.graphic = dynamic_cast<Graphic*>(c);
    if (parts_.group == nullptr) parts_.group = dynamic_cast<CanvasGroup*>(c);
    if (parts_.selectable == nullptr) parts_.selectable = dynamic_cast<Selectable*>(c);
  }
  parts_.scanned = components.size();
  return parts_;
}

}  // namespace engine
