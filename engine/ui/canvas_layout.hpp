#pragma once
// The layout pass of one root canvas: fits a screen-space canvas to the screen, then walks its
// active elements from the root down, placing each transform from its anchors and working out
// its rectangle, group alpha and whether its buttons can be used.
//
// A pass does only what changed since the last one: the whole canvas when the canvas itself was
// asked to (first pass, new screen, new settings, its root element changed), otherwise the
// elements that asked, each with everything under it, walking down to them from the root past
// the siblings that did not. Elements whose groups changed (a fade) only get their group state
// worked out again, with everything under them; nothing is placed for them.
#include <cstddef>
#include <glm/vec2.hpp>

#include "engine/ui/layout_frame.hpp"

namespace engine {

class Canvas;
class Entity;
class RectTransform;
class Selectable;

class CanvasLayout {
 public:
  // The number of elements the pass placed.
  static std::size_t run(Canvas& canvas, glm::vec2 screen);

 private:
  void everything(Canvas& canvas, RectTransform* rootRect, glm::vec2 screen);
  // Every active element under `parent`.
  void children(const Entity& parent, const LayoutFrame& frame);
  // Only the elements under `parent` that asked, or that have some below that did.
  void asked(const Entity& parent, const LayoutFrame& frame);
  void element(RectTransform& rect, const LayoutFrame& parent);
  // The group state of the root, or of `rect`, and of everything under it; what asked for a
  // placement below is placed.
  void rootGroups(Canvas& canvas, RectTransform& rootRect);
  void groups(RectTransform& rect, const LayoutFrame& parent);
  void groupsBelow(const Entity& parent, const LayoutFrame& frame);
  static void store(RectTransform& rect, glm::vec2 size, glm::vec2 origin, glm::vec2 scale,
                    const LayoutFrame& parent, float alpha);
  static void show(Selectable* selectable, bool groupsInteractable);

  std::size_t placed_ = 0;
};

}  // namespace engine
