#pragma once
// The physics world's broad phase: one bounding-volume tree per layer and per kind (trigger or
// solid), so the step's pair search only walks the trees of groups that can touch at all, and a
// query only the trees of the layers it asks for. Colliders on layers that interact with nothing
// present never cost the step anything.
//
// Leaves hold loose bounds (grown by a margin, and stretched ahead along the way a collider
// travels), so a collider that moves a little, or flies on steadily, stays in place in its tree
// for a few steps; callers test their own tight bounds. A move is only noted: a group's tree takes
// its pending moves when something next searches it, so colliders nothing asks about cost no
// tree work however often they move. Nothing here allocates once the trees, the lists of pending
// moves and the traversal stacks have grown.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/layer_mask.hpp"

namespace engine {

class GroupedBroadphase {
 public:
  // Layers 0 to 31, then one slot for any other layer number.
  static constexpr int kLayerSlots = kLayerCount + 1;
  static constexpr int kGroupCount = 2 * kLayerSlots;

  struct Entry {
    btDbvtNode* leaf = nullptr;
    int group = -1;
    // Bounds of a move the tree has not taken yet, and the entry's place in its group's list.
    btVector3 pendingMin{0, 0, 0};
    btVector3 pendingMax{0, 0, 0};
    // Centre of the bounds the tree last took, to tell how fast the collider travels.
    btVector3 settledCentre{0, 0, 0};
    int pendingIndex = -1;
    bool parked = false;  // still in its tree, but out of every search
  };

  static int groupOf(int layer, bool trigger) {
    const int slot = layer >= 0 && layer < kLayerCount ? layer : kLayerCount;
    return 2 * slot + (trigger ? 1 : 0);
  }
  // The layer a group holds; -1 for the slot of layers outside 0 to 31.
  static int layerOf(int group) {
    const int slot = group / 2;
    return slot < kLayerCount ? slot : -1;
  }
  static bool isTriggerGroup(int group) { return group % 2 == 1; }

  GroupedBroadphase() = default;
  GroupedBroadphase(const GroupedBroadphase&) = delete;
  GroupedBroadphase& operator=(const GroupedBroadphase&) = delete;

  void insert(Entry& entry, int group, const btVector3& min, const btVector3& max, void* data);
  void move(Entry& entry, const btVector3& min, const btVector3& max);
  void remove(Entry& entry);
  // Takes the entry out of the searches but keeps its leaf, so a collider switched off and on
  // again (pooled pieces are, on every flight) needs no new tree node. Walks still meet parked
  // leaves; their callers skip what is not in the world.
  void park(Entry& entry);
  // Brings a parked entry of that group back with new bounds; false when there was none, and
  // then the entry has no leaf and wants an insert.
  bool unpark(Entry& entry, int group, const btVector3& min, const btVector3& max);
  bool empty(int group) const { return counts_[static_cast<std::size_t>(group)] == 0; }

  // Calls visit(dataA, dataB) once for every pair of leaves whose loose bounds overlap, over the
  // pairs of groups `wanted(groupA, groupB)` accepts (asked once per unordered pair of non-empty
  // groups, the lower group first).
  template <class Wanted, class Visit>
  void forEachPair(Wanted&& wanted, Visit&& visit) {
    PairPolicy<Visit> policy{visit};
    for (int a = 0; a < kGroupCount; ++a) {
      if (empty(a)) continue;
      btDbvt& first = tree(a);
      for (int b = a; b < kGroupCount; ++b) {
        if (empty(b) || !wanted(a, b)) continue;
        settle(a);
        settle(b);
        first.collideTTpersistentStack(first.m_root, tree(b).m_root, policy);
      }
    }
  }

  // Calls visit(data) for every leaf of the groups `wanted(group)` accepts whose loose bounds
  // meet the box.
  template <class Wanted, class Visit>
  void forEachInBox(const btVector3& min, const btVector3& max, Wanted&& wanted, Visit&& visit) {
    LeafPolicy<Visit> policy{visit};
    const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    for (int g = 0; g < kGroupCount; ++g) {
      if (empty(g) || !wanted(g)) continue;
      settle(g);
      tree(g).collideTVNoStackAlloc(tree(g).m_root, box, boxStack_, policy);
    }
  }

  // Calls visit(data) for every leaf of the accepted groups whose loose bounds the segment
  // crosses.
  template <class Wanted, class Visit>
  void forEachOnRay(const btVector3& from, const btVector3& to, Wanted&& wanted, Visit&& visit) {
    LeafPolicy<Visit> policy{visit};
    btVector3 direction = to - from;
    const btScalar length = direction.length();
    if (length > 0) direction /= length;
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
      inverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
      signs[i] = inverse[i] < 0 ? 1 : 0;
    }
    const btVector3 none(0, 0, 0);
    for (int g = 0; g < kGroupCount; ++g) {
      if (empty(g) || !wanted(g)) continue;
      settle(g);
      tree(g).rayTestInternal(tree(g).m_root, from, to, inverse, signs, length, none, none,
                              rayStack_, policy);
    }
  }

 private:
  template <class Visit>
  struct PairPolicy : btDbvt::ICollide {
    explicit PairPolicy(Visit& v) : visit(v) {}
    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* a, const btDbvtNode* b) override { visit(a->data, b->data); }
    Visit& visit;
  };
  template <class Visit>
  struct LeafPolicy : btDbvt::ICollide {
    explicit LeafPolicy(Visit& v) : visit(v) {}
    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* leaf) override { visit(leaf->data); }
    Visit& visit;
  };

  btDbvt& tree(int group) { return trees_[static_cast<std::size_t>(group)]; }
  std::vector<Entry*>& pending(int group) { return pending_[static_cast<std::size_t>(group)]; }
  void dropPending(Entry& entry);
  // Gives the group's tree its pending moves.
  void settle(int group);

  std::array<btDbvt, kGroupCount> trees_;
  std::array<int, kGroupCount> counts_{};
  std::array<std::vector<Entry*>, kGroupCount> pending_;
  btNodeStack boxStack_;
  btAlignedObjectArray<const btDbvtNode*> rayStack_;
};

}  // namespace engine
