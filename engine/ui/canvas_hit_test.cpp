/*
 * Finds the topmost element under a screen point by walking the canvases from the last root to the
 * first and each tree from its last child to its first. It compares the point with the screen
 * rectangles kept from the last layout, so a layout has to come before it.
 */
#include "engine/ui/canvas_hit_test.hpp"

#include "engine/core/entity.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

bool takesPointer(const RectTransform& rect) {
  const Graphic* graphic = rect.graphic();
  return graphic != nullptr && graphic->isActiveAndEnabled() && graphic->raycastTarget();
}

// `group` already holds the group on `entity` itself; `rect` is the entity's, or null for a
// canvas without one.
Entity* hitSubtree(Entity& entity, const RectTransform* rect, glm::vec2 point,
                   const GroupState& group) {
  const auto& children = entity.transform().children();
  for (std::size_t i = children.size(); i-- > 0;) {
    Entity& child = children[i]->entity();
    if (!child.activeInHierarchy()) continue;
    const auto* childRect = child.getComponent<RectTransform>();
    if (childRect == nullptr) continue;
    if (Entity* hit = hitSubtree(child, childRect, point, group.under(childRect->group()))) {
      return hit;
    }
  }
  // Reached once no child took the point. Group flags are ANDed on the way down, so where
  // blocksRaycasts is false here, everything below has missed as well.
  if (rect != nullptr && rect->laidOut() && group.blocksRaycasts && takesPointer(*rect) &&
      rect->screenRect().contains(point)) {
    return &entity;
  }
  return nullptr;
}

}  // namespace

Entity* hitTest(const std::vector<Canvas*>& roots, glm::vec2 point) {
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    Canvas& canvas = **it;
    if (!canvas.screenSpace() || !canvas.isActiveAndEnabled()) continue;
    Entity& root = canvas.entity();
    // groupStateOf() covers the root and its ancestors, so the recursion adds just each child's
    // own group.
    if (Entity* hit =
            hitSubtree(root, root.getComponent<RectTransform>(), point, groupStateOf(root))) {
      return hit;
    }
  }
  return nullptr;
}

}  // namespace engine
