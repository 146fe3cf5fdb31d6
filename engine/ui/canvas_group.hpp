#pragma once
// A transparency group: fades, disables or lets the pointer through a whole subtree at once.
// Nested groups multiply their alphas and AND their flags. A change of the group has the next
// layout pass work out the subtree's group state again; its going live or not places the
// subtree again.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"

namespace engine {

class Entity;

class CanvasGroup : public Component {
 public:
  // Within [0, 1].
  float alpha() const { return alpha_; }
  void setAlpha(float alpha);
  // False turns every button and toggle of the subtree off.
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  // False lets the pointer pass through the subtree's graphics as if they were not there.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool blocks);

  static constexpr auto fields() {
    return std::tuple{field("alpha", &CanvasGroup::alpha_),
                      field("interactable", &CanvasGroup::interactable_),
                      field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)};
  }

 protected:
  void onCreate() override { setAlpha(alpha_); }
  void onEnable() override;
  void onDisable() override;

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

// What the groups around an element add up to. An entity has at most one group that counts (its
// first); a disabled group counts for nothing.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // This state inside `group` (which may be null).
  GroupState under(const CanvasGroup* group) const;
  // This state inside the group on `entity`.
  GroupState under(const Entity& entity) const;
};

// The groups on `entity` and on all its ancestors.
GroupState groupStateOf(const Entity& entity);

}  // namespace engine
