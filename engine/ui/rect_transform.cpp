#include "engine/ui/rect_transform.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

namespace {

const RectTransform* parentElement(const RectTransform& rect) {
  const Entity* parent = rect.entity().parent();
  return parent != nullptr ? parent->getComponent<RectTransform>() : nullptr;
}

// The root's rotation and scale place the whole plane, so they are not the layout's business.
bool isCanvasRoot(const RectTransform& rect) {
  return rect.entity().getComponent<Canvas>() != nullptr || parentElement(rect) == nullptr;
}

}  // namespace

std::optional<glm::vec2> RectPlacement::unapply(glm::vec2 point) const {
  const float det = glm::determinant(linear);
  if (std::abs(det) < 1e-6f) return std::nullopt;
  return glm::inverse(linear) * (point - offset);
}

void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
  if (anchorMin_ == min && anchorMax_ == max) return;
  anchorMin_ = min;
  anchorMax_ = max;
  requestLayout();
}

void RectTransform::setPivot(glm::vec2 pivot) {
  if (pivot_ == pivot) return;
  pivot_ = pivot;
  requestLayout();
}

void RectTransform::setSizeDelta(glm::vec2 size) {
  if (sizeDelta_ == size) return;
  sizeDelta_ = size;
  requestLayout();
}

void RectTransform::requestLayout() {
  layoutWanted_ = true;
  markAncestors();
}

void RectTransform::requestGroupUpdate() {
  groupWanted_ = true;
  markAncestors();
}

void RectTransform::markAncestors() {
  // Every element up to the canvas learns that something below it waits, so that the pass walks
  // down to it and past nothing else. Always to the top: a walk stopped at an element already
  // marked could stop inside a subtree the last pass skipped while it was inactive.
  const Entity* above = entity().parent();
  for (; above != nullptr; above = above->parent()) {
    auto* rect = above->getComponent<RectTransform>();
    if (rect == nullptr) break;
    rect->childWantsLayout_ = true;
  }
  // A canvas without a rect transform of its own lays out the elements right under it.
  if (above != nullptr) {
    if (auto* canvas = above->getComponent<Canvas>()) canvas->childWantsLayout_ = true;
  }
}

void RectTransform::onEnable() {
  world().system<CanvasSystem>().follow(*this);
  requestLayout();
}

void RectTransform::onDisable() {
  // Never make the system while the world is being torn down.
  if (auto* system = world().findSystem<CanvasSystem>()) system->unfollow(*this);
}

void requestGroupUpdateOf(const Component& part) {
  if (!part.created()) return;
  const Entity& entity = part.entity();
  if (auto* rect = entity.getComponent<RectTransform>()) {
    rect->requestGroupUpdate();
  } else if (auto* canvas = entity.getComponent<Canvas>()) {
    canvas->requestLayout();
  }
}

void requestLayoutOf(const Component& part) {
  if (!part.created()) return;
  const Entity& entity = part.entity();
  if (auto* rect = entity.getComponent<RectTransform>()) {
    rect->requestLayout();
  } else if (auto* canvas = entity.getComponent<Canvas>()) {
    canvas->requestLayout();
  }
}

glm::vec2 RectTransform::anchoredPosition() const {
  if (!placed_) return anchoredPosition_;
  return glm::vec2(transform().localPosition()) - anchorReference_;
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
  anchoredPosition_ = position;
  // Once placed, the transform holds the position and the canvas system sees it move.
  if (!placed_) {
    requestLayout();
    return;
  }
  const glm::vec3 local = transform().localPosition();
  transform().setLocalPosition({anchorReference_ + position, local.z});
}

glm::vec2 RectTransform::pivotPoint() const {
  // A mirrored element (an odd number of negative scales below the root) has its pivot measured
  // from the other side of its rectangle.
  glm::bvec2 mirrored(false);
  for (const RectTransform* r = this; !isCanvasRoot(*r); r = parentElement(*r)) {
    const glm::vec3 scale = r->transform().localScale();
    mirrored.x = mirrored.x != (scale.x < 0.0f);
    mirrored.y = mirrored.y != (scale.y < 0.0f);
  }
  const glm::vec2 fraction{mirrored.x ? 1.0f - pivot_.x : pivot_.x,
                           mirrored.y ? 1.0f - pivot_.y : pivot_.y};
  return screenRect_.min + fraction * screenRect_.size();
}

RectPlacement RectTransform::placementUnder(const RectPlacement& parent) const {
  const glm::quat& rotation = transform().localRotation();
  if (rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) || isCanvasRoot(*this)) return parent;
  // The rotation as seen face-on: its x and y axes projected on the canvas plane.
  const glm::mat3 turn = glm::mat3_cast(rotation);
  const glm::mat2 own{glm::vec2(turn[0]), glm::vec2(turn[1])};
  const glm::vec2 pivot = pivotPoint();
  return {parent.linear * own, parent.linear * (pivot - own * pivot) + parent.offset};
}

RectPlacement RectTransform::placement() const {
  if (isCanvasRoot(*this)) return {};
  return placementUnder(parentElement(*this)->placement());
}

bool RectTransform::drawnContains(glm::vec2 point) const {
  const RectPlacement placed = placement();
  if (placed.isIdentity()) return screenRect_.contains(point);
  const std::optional<glm::vec2> laidOut = placed.unapply(point);
  return laidOut && screenRect_.contains(*laidOut);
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
