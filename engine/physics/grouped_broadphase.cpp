#include "engine/physics/grouped_broadphase.hpp"

namespace engine {

namespace {
// How far a leaf's bounds reach past the collider's, so a walker or a slowly turning collider
// keeps its place in the tree for a few steps.
constexpr btScalar kLooseMargin = 0.25f;
// How many moves like the last one a leaf's bounds reach ahead, so a flying piece is put back
// into its tree every few steps rather than on every one.
constexpr btScalar kStepsAhead = 4.0f;

btVector3 centreOf(const btVector3& min, const btVector3& max) {
  return (min + max) * btScalar(0.5);
}
}  // namespace

void GroupedBroadphase::insert(Entry& entry, int group, const btVector3& min, const btVector3& max,
                               void* data) {
  btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
  volume.Expand(btVector3(kLooseMargin, kLooseMargin, kLooseMargin));
  entry.leaf = tree(group).insert(volume, data);
  entry.group = group;
  entry.settledCentre = centreOf(min, max);
  const int count = ++counts_[static_cast<std::size_t>(group)];
  // Room for every member to move in one step, made here rather than in a step.
  std::vector<Entry*>& list = pending(group);
  if (list.capacity() < static_cast<std::size_t>(count)) {
    list.reserve(2 * static_cast<std::size_t>(count));
  }
}

void GroupedBroadphase::move(Entry& entry, const btVector3& min, const btVector3& max) {
  if (entry.parked) return;  // it comes back with fresh bounds
  entry.pendingMin = min;
  entry.pendingMax = max;
  if (entry.pendingIndex >= 0) return;
  std::vector<Entry*>& list = pending(entry.group);
  entry.pendingIndex = static_cast<int>(list.size());
  list.push_back(&entry);
}

void GroupedBroadphase::dropPending(Entry& entry) {
  if (entry.pendingIndex < 0) return;
  std::vector<Entry*>& list = pending(entry.group);
  Entry* last = list.back();
  list[static_cast<std::size_t>(entry.pendingIndex)] = last;
  last->pendingIndex = entry.pendingIndex;
  list.pop_back();
  entry.pendingIndex = -1;
}

void GroupedBroadphase::settle(int group) {
  std::vector<Entry*>& list = pending(group);
  if (list.empty()) return;
  btDbvt& groupTree = tree(group);
  for (Entry* entry : list) {
    btDbvtVolume volume = btDbvtVolume::FromMM(entry->pendingMin, entry->pendingMax);
    if (!entry->leaf->volume.Contain(volume)) {
      const btVector3 centre = centreOf(entry->pendingMin, entry->pendingMax);
      const btVector3 ahead = (centre - entry->settledCentre) * kStepsAhead;
      groupTree.update(entry->leaf, volume, ahead, kLooseMargin);
    }
    entry->settledCentre = centreOf(entry->pendingMin, entry->pendingMax);
    entry->pendingIndex = -1;
  }
  list.clear();
  // Keeps a tree of moving colliders well shaped.
  groupTree.optimizeIncremental(1);
}

void GroupedBroadphase::remove(Entry& entry) {
  if (entry.leaf == nullptr) return;
  dropPending(entry);
  tree(entry.group).remove(entry.leaf);
  if (!entry.parked) --counts_[static_cast<std::size_t>(entry.group)];
  entry.leaf = nullptr;
  entry.group = -1;
  entry.parked = false;
}

void GroupedBroadphase::park(Entry& entry) {
  if (entry.leaf == nullptr || entry.parked) return;
  dropPending(entry);
  --counts_[static_cast<std::size_t>(entry.group)];
  entry.parked = true;
}

bool GroupedBroadphase::unpark(Entry& entry, int group, const btVector3& min,
                               const btVector3& max) {
  if (entry.leaf == nullptr || !entry.parked) return false;
  dropPending(entry);
  if (entry.group != group) {
    remove(entry);
    return false;
  }
  btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
  volume.Expand(btVector3(kLooseMargin, kLooseMargin, kLooseMargin));
  tree(group).update(entry.leaf, volume);
  entry.settledCentre = centreOf(min, max);
  ++counts_[static_cast<std::size_t>(group)];
  entry.parked = false;
  return true;
}

}  // namespace engine
