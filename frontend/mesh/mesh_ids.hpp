#pragma once
// Dense ids of the procedural meshes, one per shape and size, for batching by mesh.
#include <cstdint>

#include "frontend/mesh/mesh_key.hpp"

namespace frontend {

class MeshIds {
 public:
  virtual std::uint32_t idFor(const MeshKey& key) = 0;

 protected:
  ~MeshIds() = default;
};

}  // namespace frontend
