#pragma once
// Which element of a canvas takes a pointer at a point of the canvas's layout plane: screen
// canvases and world-space ones hit-test the same way.
#include <glm/vec2.hpp>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

class Entity;

// Children over their parent, later siblings over earlier ones, each tested where it is drawn:
// `placement` carries the rotations of the elements above. `group` already holds the group on
// `entity` itself; `rect` is the entity's, or null for a canvas without one.
Entity* hitCanvasSubtree(Entity& entity, const RectTransform* rect, glm::vec2 point,
                         const GroupState& group, const RectPlacement& placement);

}  // namespace engine
