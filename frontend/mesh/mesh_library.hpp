#pragma once
// The GPU copies of the procedural meshes, built the first time a shape and size is drawn and
// kept while the renderer lives. Ids are small and dense, for batching.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "frontend/gl/gl_handles.hpp"
#include "frontend/mesh/mesh_ids.hpp"
#include "frontend/mesh/mesh_key.hpp"

namespace frontend {

struct GpuMesh {
  GlVertexArray vertexArray;
  GlBuffer vertices;
  GlBuffer indices;
  GLsizei indexCount = 0;
};

class MeshLibrary final : public MeshIds {
 public:
  // The vertex arrays read per-instance attributes from this buffer; see InstanceData.
  explicit MeshLibrary(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}

  std::uint32_t idFor(const MeshKey& key) override;
  const GpuMesh& mesh(std::uint32_t id) const { return meshes_[id]; }
  std::size_t size() const { return meshes_.size(); }

 private:
  GLuint instanceBuffer_;
  std::unordered_map<MeshKey, std::uint32_t, MeshKeyHash> ids_;
  std::vector<GpuMesh> meshes_;
};

// Points the instance attributes (2-6) of the bound vertex array at `firstInstance` of the
// instance buffer.
void pointInstanceAttributes(GLuint instanceBuffer, std::uint32_t firstInstance);

}  // namespace frontend
