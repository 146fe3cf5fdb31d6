#include "engine/ui/canvas_group.hpp"

#include "engine/core/entity.hpp"

namespace engine {

void CanvasGroup::setAlpha(float alpha) {
  if (!(alpha > 0.0f)) {
    alpha_ = 0.0f;
  } else {
    alpha_ = alpha > 1.0f ? 1.0f : alpha;
  }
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
