/*
 * Searches a canvas subtree for the element that takes a point, depth first, carrying the group
 * state and placement down. A parent is tested after its children have all missed.
 */
#include "engine/ui/canvas_hit.hpp"

#include <optional>

#include "engine/core/entity.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

namespace {

bool takesPointer(const RectTransform& rect) {
  const Graphic* graphic = rect.graphic();
  return graphic != nullptr && graphic->isActiveAndEnabled() && graphic->raycastTarget();
}

}  // namespace

Entity* hitCanvasSubtree(Entity& entity, const RectTransform* rect, glm::vec2 point,
                         const GroupState& group, const RectPlacement& placement) {
  const auto& children = entity.transform().children();
  for (std::size_t i = children.size(); i-- > 0;) {
    Entity& child = children[i]->entity();
    if (!child.activeInHierarchy()) continue;
    const auto* childRect = child.getComponent<RectTransform>();
    // Skips the child's whole subtree too, even if deeper entities have rect transforms.
    if (childRect == nullptr) continue;
    if (Entity* hit = hitCanvasSubtree(child, childRect, point, group.under(childRect->group()),
                                       childRect->placementUnder(placement))) {
      return hit;
    }
  }
  if (rect == nullptr || !rect->laidOut() || !group.blocksRaycasts || !takesPointer(*rect)) {
    return nullptr;
  }
  // screenRect() is stored without rotation, so the point is carried back through the placement
  // first; if that yields nothing, the element is missed.
  const std::optional<glm::vec2> laidOut = placement.unapply(point);
  return laidOut && rect->screenRect().contains(*laidOut) ? &entity : nullptr;
}

}  // namespace engine
