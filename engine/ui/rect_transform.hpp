#pragma once
// Where an interface element sits in its parent's rectangle: anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own), a size added to the anchors' span, and the pivot's
// offset from the anchors.
//
// The entity's Transform stays the one truth for position, so tweens and code that move interface
// transforms just work. The layout pass places the transform from the anchors the first time it
// meets the element, then only moves it by as much as the anchors' reference point moves (the
// parent was resized or the screen changed). An element whose transform was already moved off
// the local origin before its first layout keeps that place. anchoredPosition() is read back from
// the transform.
//
// Rotation leaves the layout alone: rectangles are worked out unrotated, and placement() says
// where the element's rotation and those of the elements around it draw them. An element turns
// about its pivot by its local rotation (a turn about x or y foreshortens it, as seen face-on)
// and carries its children along; the canvas root's own rotation places the whole plane.
//
// The layout pass places an element only when something it works from changed: the element
// asks for it (requestLayout) when its anchors, pivot or size change, when it goes live, and
// when its groups or what it shows change; the canvas system notices moves of its transform.
#include <cstddef>
#include <cstdint>
#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>
#include <optional>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/layout_frame.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

class CanvasGroup;
class CanvasSystem;
class Graphic;
class Selectable;

// Where the rotations around an element move the plane the layout worked in: a laid-out point p
// is drawn at linear * p + offset. Without rotation it is the identity, so unrotated elements are
// drawn exactly on their rectangles.
struct RectPlacement {
  glm::mat2 linear{1.0f};
  glm::vec2 offset{0.0f};

  glm::vec2 apply(glm::vec2 point) const { return linear * point + offset; }
  // The laid-out point drawn at `point`; empty when the plane is seen edge-on.
  std::optional<glm::vec2> unapply(glm::vec2 point) const;
  bool isIdentity() const { return linear == glm::mat2(1.0f) && offset == glm::vec2(0.0f); }
};

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  void setAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 pivot() const { return pivot_; }
  void setPivot(glm::vec2 pivot);
  // Size beyond the anchors' span, in canvas units; the whole size when both anchors meet.
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(glm::vec2 size);
  // The pivot's offset from the anchors' reference point, in canvas units.
  glm::vec2 anchoredPosition() const;
  void setAnchoredPosition(glm::vec2 position);

  // Has the next layout pass place this element and everything under it again.
  void requestLayout();
  // Has the next layout pass work out again only what the groups add up to (alpha, whether
  // buttons can be used) for this element and everything under it: a fade moves nothing.
  void requestGroupUpdate();

  // Results of the last layout pass.
  bool laidOut() const { return placed_; }
  glm::vec2 size() const { return size_; }
  // The element's rectangle around its pivot, in its own canvas units.
  Rect localRect() const { return {-pivot_ * size_, (glm::vec2(1.0f) - pivot_) * size_}; }
  // Screen pixels under a screen-space canvas; the canvas plane under a world-space one.
  const Rect& screenRect() const { return screenRect_; }
  // Screen pixels per canvas unit of the element's canvas.
  float canvasScale() const { return canvasScale_; }
  // The product of the alphas of the transparency groups around the element.
  float groupAlpha() const { return groupAlpha_; }

  // Where the layout put the pivot, in screenRect()'s space.
  glm::vec2 pivotPoint() const;
  // This element's placement when its parent element's is `parent`: the parent's, turned by
  // this element's own rotation about its pivot.
  RectPlacement placementUnder(const RectPlacement& parent) const;
  // The same, walking up to the canvas root.
  RectPlacement placement() const;
  // Whether `point` (screenRect()'s space) lies on the element as it is drawn.
  bool drawnContains(glm::vec2 point) const;

  // The first graphic, group and button or toggle on the element's entity, or null. Looked up
  // again only when the entity gains components (it never loses one but with its life).
  Graphic* graphic() const { return parts().graphic; }
  CanvasGroup* group() const { return parts().group; }
  Selectable* selectable() const { return parts().selectable; }

  static constexpr auto fields() {
    return std::tuple{field("anchorMin", &RectTransform::anchorMin_),
                      field("anchorMax", &RectTransform::anchorMax_),
                      field("pivot", &RectTransform::pivot_),
                      field("sizeDelta", &RectTransform::sizeDelta_),
                      field("anchoredPosition", &RectTransform::anchoredPosition_)};
  }

 protected:
  // A live element is followed by its world's canvas system and is laid out anew.
  void onEnable() override;
  void onDisable() override;

 private:
  friend class CanvasLayout;
  friend class CanvasSystem;

  struct Parts {
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Selectable* selectable = nullptr;
    std::size_t scanned = 0;  // the entity's component count when they were looked up
  };
  const Parts& parts() const;
  // Tells every element up to the canvas that something below it waits for the next pass.
  void markAncestors();

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 sizeDelta_{100.0f};
  glm::vec2 anchoredPosition_{0.0f};  // authoritative only until the first layout

  bool placed_ = false;
  const Transform* placedUnder_ = nullptr;  // the parent the reference point was taken in
  glm::vec2 anchorReference_{0.0f};         // in the parent's local space
  glm::vec2 size_{0.0f};
  Rect screenRect_;
  float canvasScale_ = 1.0f;
  float groupAlpha_ = 1.0f;
  mutable Parts parts_;

  bool layoutWanted_ = true;       // this element and its subtree are to be placed
  bool groupWanted_ = false;       // only their groups' state is to be worked out again
  bool childWantsLayout_ = false;  // some element below wants either
  std::uint32_t seenChanges_ = 0;  // the transform's change count as the layout last saw it
  // Whether moving the transform changes the layout: not for the root of a world-space canvas,
  // whose placement (a label turned to the camera every frame) only places the plane.
  bool movesMatter_ = true;
  LayoutFrame childFrame_;                   // what the last layout handed to the children
  const CanvasSystem* following_ = nullptr;  // the system that follows this element, if any
  std::size_t followSlot_ = 0;               // its place in that system's list
};

// Asks for a layout of the element that `part` sits on (without one, of the canvas there). A part
// not created yet needs none: its element is laid out anyway when it goes live.
void requestLayoutOf(const Component& part);
// The same for a change of what the groups there add up to.
void requestGroupUpdateOf(const Component& part);

}  // namespace engine
