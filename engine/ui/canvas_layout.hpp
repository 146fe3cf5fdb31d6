#pragma once
// The layout pass of one root canvas: fits a screen-space canvas to the screen, then walks its
// active elements from the root down, placing each transform from its anchors and working out
// its rectangle, group alpha and whether its buttons can be used.
#include <glm/vec2.hpp>

#include "engine/ui/canvas_group.hpp"

namespace engine {

class Canvas;
class Entity;
class RectTransform;
class Selectable;

class CanvasLayout {
 public:
  static void run(Canvas& canvas, glm::vec2 screen);

 private:
  // The laid-out parent, as its children need it.
  struct Frame {
    glm::vec2 size{0.0f};  // canvas units
    glm::vec2 pivot{0.5f};
    glm::vec2 origin{0.0f};  // the parent's pivot, in screen pixels (or the canvas plane)
    glm::vec2 scale{1.0f};   // screen pixels per parent-local unit, per axis
    float canvasScale = 1.0f;
    GroupState group;
  };

  static void children(const Entity& parent, const Frame& frame);
  static void element(RectTransform& rect, const Frame& parent);
  static void store(RectTransform& rect, glm::vec2 size, glm::vec2 origin, glm::vec2 scale,
                    const Frame& parent, float alpha);
  static void show(Selectable* selectable, bool groupsInteractable);
};

}  // namespace engine
