#include "engine/ui/canvas_group.hpp"

#include "engine/core/entity.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void CanvasGroup::setAlpha(float alpha) {
  // Written so that NaN lands on 0 rather than passing through.
  const float clamped = !(alpha > 0.0f) ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
  if (clamped == alpha_) return;
  alpha_ = clamped;
  requestGroupUpdateOf(*this);
}

void CanvasGroup::setInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  requestGroupUpdateOf(*this);
}

void CanvasGroup::setBlocksRaycasts(bool blocks) {
  if (blocksRaycasts_ == blocks) return;
  blocksRaycasts_ = blocks;
  requestGroupUpdateOf(*this);
}

void CanvasGroup::onEnable() {
  requestLayoutOf(*this);
}

void CanvasGroup::onDisable() {
  requestLayoutOf(*this);
}

GroupState GroupState::under(const CanvasGroup* group) const {
  if (group == nullptr || !group->enabled()) return *this;
  return {alpha * group->alpha(), interactable && group->interactable(),
          blocksRaycasts && group->blocksRaycasts()};
}

GroupState GroupState::under(const Entity& entity) const {
  return under(entity.getComponent<CanvasGroup>());
}

GroupState groupStateOf(const Entity& entity) {
  // From the root down, as the layout pass does, so the alpha products agree to the last bit.
  const Entity* parent = entity.parent();
  return (parent != nullptr ? groupStateOf(*parent) : GroupState{}).under(entity);
}

}  // namespace engine
