#pragma once
// Which element a press lands on: the topmost graphic under the point that takes the pointer.
// Canvases are searched top to bottom, each tree in reverse drawing order (children over their
// parent, later siblings over earlier ones). World-space canvases take no pointer.
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class Canvas;
class Entity;

// `roots` bottom to top, as CanvasSystem::roots() lists them; null when nothing takes the point.
Entity* hitTest(const std::vector<Canvas*>& roots, glm::vec2 point);

}  // namespace engine
