/*
 * Collects instances with add() and turns them into instanced draws with build(). Only the small
 * entries are sorted; the larger instance data is then copied once into its final order. A frame
 * runs clear(), add() for each instance, build(), then reads the results.
 */
#include "frontend/render/instance_batcher.hpp"

#include <algorithm>
#include <tuple>

namespace frontend {

void InstanceBatcher::clear() {
  entries_.clear();
  added_.clear();
  sorted_.clear();
  batches_.clear();
}

void InstanceBatcher::add(DrawPass pass, std::uint32_t mesh,
                          const engine::MaterialInstance* material, const InstanceData& instance) {
  // Dropping the material here lets instances with different plain materials share a batch.
  if (pass != DrawPass::water) material = nullptr;
  entries_.push_back({pass, mesh, material, static_cast<std::uint32_t>(added_.size())});
  added_.push_back(instance);
}

void InstanceBatcher::build() {
  // The index breaks ties, so a batch keeps the order its renderers were met in without the
  // buffer a stable sort would allocate.
  const auto key = [](const Entry& e) {
    return std::tuple{e.pass, e.mesh, reinterpret_cast<std::uintptr_t>(e.material), e.index};
  };
  std::sort(entries_.begin(), entries_.end(),
            [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
  sorted_.clear();
  batches_.clear();
  for (const Entry& e : entries_) {
    // Sorting has put equal keys side by side, so comparing with the last batch is enough. Opaque
    // meshes 5, 3, 5 become 3, 5, 5: one batch starting at 0 with 1 instance, one starting at 1
    // with 2.
    const bool joins = !batches_.empty() && batches_.back().pass == e.pass &&
                       batches_.back().mesh == e.mesh && batches_.back().material == e.material;
    if (!joins) {
      batches_.push_back(
          {e.pass, e.mesh, e.material, static_cast<std::uint32_t>(sorted_.size()), 0});
    }
    ++batches_.back().instanceCount;
    sorted_.push_back(added_[e.index]);
  }
}

}  // namespace frontend
