#pragma once
// Gathers the frame's mesh instances and groups them into instanced draws. The colour travels
// with each instance, so plain materials never split a batch: one draw per mesh and pass. Water
// draws with its material's named colours as uniforms, so there the material is part of the key.
// The lists keep their capacity from frame to frame.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {
class MaterialInstance;
}

namespace frontend {

enum class DrawPass : std::uint8_t { opaque = 0, water = 1, transparent = 2 };

// Laid out as the instance buffer expects it.
struct InstanceData {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
};

struct DrawBatch {
  DrawPass pass = DrawPass::opaque;
  std::uint32_t mesh = 0;                              // the mesh library's id
  const engine::MaterialInstance* material = nullptr;  // set for water only
  std::uint32_t firstInstance = 0;
  std::uint32_t instanceCount = 0;
};

class InstanceBatcher {
 public:
  void clear();
  void add(DrawPass pass, std::uint32_t mesh, const engine::MaterialInstance* material,
           const InstanceData& instance);
  // Orders the instances by pass, mesh and material and cuts them into batches.
  void build();

  const std::vector<DrawBatch>& batches() const { return batches_; }
  // In batch order after build().
  const std::vector<InstanceData>& instances() const { return sorted_; }
  std::size_t instanceCount() const { return entries_.size(); }

 private:
  struct Entry {
    DrawPass pass;
    std::uint32_t mesh;
    const engine::MaterialInstance* material;
    std::uint32_t index;
  };

  std::vector<Entry> entries_;
  std::vector<InstanceData> added_;
  std::vector<InstanceData> sorted_;
  std::vector<DrawBatch> batches_;
};

}  // namespace frontend
