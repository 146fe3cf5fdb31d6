#pragma once
// Pointer picking on world-space canvases (overhead bars, floating labels, buttons in the
// world). The screen point becomes a ray from the main camera; where it meets a canvas's plane in
// front of the camera, that canvas's elements are tested as on the screen: the topmost element
// that takes the pointer, inside groups that block raycasts. Of all canvases the ray meets, the
// nearest hit wins; ties go to the canvas drawn later.
//
// Screen-space canvases are over the world: ask this only when none of them took the point.
#include <glm/vec2.hpp>

namespace engine {

class CanvasSystem;
class Entity;
class World;

// `point` in screen pixels, origin at the bottom-left, y up, on a screen of the canvas system's
// size. Null without a main camera or when no world-space element takes the point.
Entity* pickWorldCanvases(World& world, const CanvasSystem& canvases, glm::vec2 point);

}  // namespace engine
