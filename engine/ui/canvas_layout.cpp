#include "engine/ui/canvas_layout.hpp"

#include <glm/common.hpp>

#include "engine/core/entity.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

namespace {

float fitScale(const Canvas& canvas, glm::vec2 screen) {
  const glm::vec2 reference = canvas.referenceResolution();
  const float side = canvas.match() == CanvasMatch::width ? reference.x : reference.y;
  const float pixels = canvas.match() == CanvasMatch::width ? screen.x : screen.y;
  // A zero reference or screen would divide by zero further down; draw at one to one instead.
  if (!(side > 0.0f) || !(pixels > 0.0f)) return 1.0f;
  return pixels / side;
}

// Calls visit(rect) for every live child of `parent` that is an element of the canvas; a child
// without a rect transform is not part of the canvas, and neither is its subtree.
template <class Visit>
void forEachChildElement(const Entity& parent, Visit&& visit) {
  for (const Transform* child : parent.transform().children()) {
    Entity& entity = child->entity();
    if (!entity.activeInHierarchy()) continue;
    if (auto* rect = entity.getComponent<RectTransform>()) visit(*rect);
  }
}

}  // namespace

std::size_t CanvasLayout::run(Canvas& canvas, glm::vec2 screen) {
  CanvasLayout pass;
  RectTransform* rootRect = canvas.entity().getComponent<RectTransform>();
  if (canvas.layoutStale_ || (rootRect != nullptr && rootRect->layoutWanted_)) {
    pass.everything(canvas, rootRect, screen);
  } else if (rootRect != nullptr && rootRect->groupWanted_) {
    pass.rootGroups(canvas, *rootRect);
  } else if (canvas.childWantsLayout_ || (rootRect != nullptr && rootRect->childWantsLayout_)) {
    pass.asked(canvas.entity(), canvas.rootFrame_);
  }
  canvas.layoutStale_ = false;
  canvas.childWantsLayout_ = false;
  if (rootRect != nullptr) rootRect->childWantsLayout_ = false;
  return pass.placed_;
}

void CanvasLayout::everything(Canvas& canvas, RectTransform* rootRect, glm::vec2 screen) {
  Entity& root = canvas.entity();
  LayoutFrame frame;
  frame.pivot = rootRect != nullptr ? rootRect->pivot() : glm::vec2(0.5f);
  if (canvas.screenSpace()) {
    const float scale = fitScale(canvas, screen);
    frame.size = screen / scale;
    frame.origin = frame.pivot * screen;
    frame.scale = glm::vec2(scale);
    frame.canvasScale = scale;
    // The canvas transform maps canvas units to pixels, so world positions of its elements are
    // screen positions: moving an element's world position by 100 moves it 100 pixels.
    // Written only when they differ: a written transform counts as moved, and whoever follows
    // moved transforms would walk the whole canvas every frame.
    Transform& t = root.transform();
    const glm::vec3 position{frame.origin, 0.0f};
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    if (t.position() != position) t.setPosition(position);
    if (t.rotation() != upright) t.setRotation(upright);
    if (t.localScale() != glm::vec3(scale)) t.setLocalScale(glm::vec3(scale));
  } else {
    frame.size = rootRect != nullptr ? rootRect->sizeDelta() : glm::vec2(0.0f);
  }
  canvas.scaleFactor_ = frame.canvasScale;
  canvas.size_ = frame.size;
  frame.group = groupStateOf(root);
  canvas.rootFrame_ = frame;
  if (rootRect != nullptr) {
    rootRect->placed_ = true;
    store(*rootRect, frame.size, frame.origin, frame.scale, frame, frame.group.alpha);
    show(rootRect->selectable(), frame.group.interactable);
    rootRect->layoutWanted_ = false;
    rootRect->groupWanted_ = false;
    rootRect->seenChanges_ = root.transform().changeCount();
    // A screen-space root is placed by the pass, which puts back whatever moved it.
    rootRect->movesMatter_ = canvas.screenSpace();
    rootRect->childFrame_ = frame;
    ++placed_;
  }
  children(root, frame);
}

void CanvasLayout::children(const Entity& parent, const LayoutFrame& frame) {
  forEachChildElement(parent, [&](RectTransform& rect) { element(rect, frame); });
}

void CanvasLayout::asked(const Entity& parent, const LayoutFrame& frame) {
  forEachChildElement(parent, [&](RectTransform& rect) {
    if (rect.layoutWanted_) {
      element(rect, frame);
    } else if (rect.groupWanted_) {
      groups(rect, frame);
    } else if (rect.childWantsLayout_) {
      // Nothing this element works from changed, so what it handed down last time holds.
      rect.childWantsLayout_ = false;
      asked(rect.entity(), rect.childFrame_);
    }
  });
}

void CanvasLayout::element(RectTransform& rect, const LayoutFrame& parent) {
  const glm::vec2 parentMin = -parent.pivot * parent.size;
  const glm::vec2 anchorMin = parentMin + rect.anchorMin_ * parent.size;
  const glm::vec2 anchorMax = parentMin + rect.anchorMax_ * parent.size;
  const glm::vec2 size = (rect.anchorMax_ - rect.anchorMin_) * parent.size + rect.sizeDelta_;
  const glm::vec2 reference = anchorMin + (anchorMax - anchorMin) * rect.pivot_;

  Transform& t = rect.transform();
  glm::vec3 local = t.localPosition();
  if (!rect.placed_ || rect.placedUnder_ != t.parent()) {
    // A transform still at the origin has not been placed by anyone: the anchors place it.
    // Otherwise (moved before its first layout, or moved to another parent) it stays put.
    if (!rect.placed_ && local.x == 0.0f && local.y == 0.0f) {
      local = {reference + rect.anchoredPosition_, local.z};
      t.setLocalPosition(local);
    }
    rect.placed_ = true;
    rect.placedUnder_ = t.parent();
  } else if (reference != rect.anchorReference_) {
    // Only on a change, so a transform that code or a tween wrote is never rounded away.
    local += glm::vec3(reference - rect.anchorReference_, 0.0f);
    t.setLocalPosition(local);
  }
  rect.anchorReference_ = reference;

  LayoutFrame frame;
  frame.size = size;
  frame.pivot = rect.pivot_;
  frame.origin = parent.origin + parent.scale * glm::vec2(local);
  frame.scale = parent.scale * glm::vec2(t.localScale());
  frame.canvasScale = parent.canvasScale;
  frame.group = parent.group.under(rect.group());
  store(rect, size, frame.origin, frame.scale, parent, frame.group.alpha);
  show(rect.selectable(), frame.group.interactable);
  rect.layoutWanted_ = false;
  rect.groupWanted_ = false;
  rect.childWantsLayout_ = false;
  rect.movesMatter_ = true;
  // After this pass's own writes, so that they do not count as a change next time.
  rect.seenChanges_ = t.changeCount();
  rect.childFrame_ = frame;
  ++placed_;
  children(rect.entity(), frame);
}

void CanvasLayout::rootGroups(Canvas& canvas, RectTransform& rootRect) {
  canvas.rootFrame_.group = groupStateOf(canvas.entity());
  rootRect.childFrame_.group = canvas.rootFrame_.group;
  rootRect.groupAlpha_ = canvas.rootFrame_.group.alpha;
  show(rootRect.selectable(), canvas.rootFrame_.group.interactable);
  rootRect.groupWanted_ = false;
  rootRect.childWantsLayout_ = false;
  groupsBelow(canvas.entity(), rootRect.childFrame_);
}

void CanvasLayout::groups(RectTransform& rect, const LayoutFrame& parent) {
  // What element() works out for the groups, and nothing else: the places stay.
  const GroupState group = parent.group.under(rect.group());
  rect.childFrame_.group = group;
  rect.groupAlpha_ = group.alpha;
  show(rect.selectable(), group.interactable);
  rect.groupWanted_ = false;
  rect.childWantsLayout_ = false;
  groupsBelow(rect.entity(), rect.childFrame_);
}

void CanvasLayout::groupsBelow(const Entity& parent, const LayoutFrame& frame) {
  // Whatever below asked for a placement gets it, from the frame with the new groups.
  forEachChildElement(parent, [&](RectTransform& rect) {
    if (rect.layoutWanted_) {
      element(rect, frame);
    } else {
      groups(rect, frame);
    }
  });
}

void CanvasLayout::store(RectTransform& rect, glm::vec2 size, glm::vec2 origin, glm::vec2 scale,
                         const LayoutFrame& parent, float alpha) {
  rect.size_ = size;
  const Rect local = rect.localRect();
  const glm::vec2 a = origin + scale * local.min;
  const glm::vec2 b = origin + scale * local.max;
  // A negative scale mirrors the element; its rectangle is still min to max.
  rect.screenRect_ = {glm::min(a, b), glm::max(a, b)};
  rect.canvasScale_ = parent.canvasScale;
  rect.groupAlpha_ = alpha;
}

void CanvasLayout::show(Selectable* selectable, bool groupsInteractable) {
  if (selectable != nullptr && selectable->isActiveAndEnabled()) {
    selectable->showState(groupsInteractable);
  }
}

}  // namespace engine
