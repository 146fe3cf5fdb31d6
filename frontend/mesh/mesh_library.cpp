/*
 * Builds each procedural mesh on first request, uploads it to its own vertex array and returns the
 * same id for that key afterwards. The vertex array also carries the per-instance attributes,
 * which a separate function can point at any starting instance.
 */
#include "frontend/mesh/mesh_library.hpp"

#include <cstddef>

#include "frontend/mesh/mesh_builder.hpp"
#include "frontend/render/instance_batcher.hpp"

namespace frontend {

std::uint32_t MeshLibrary::idFor(const MeshKey& key) {
  if (auto it = ids_.find(key); it != ids_.end()) return it->second;
  // The size comes from the rounded key, so the geometry does not depend on which of several
  // nearly equal sizes was asked for first.
  const MeshData data = buildMesh(key.shape, key.size());
  GpuMesh gpu;
  gpu.vertexArray = makeVertexArray();
  gpu.vertices = makeBuffer();
  gpu.indices = makeBuffer();
  gpu.indexCount = static_cast<GLsizei>(data.indices.size());
  glBindVertexArray(gpu.vertexArray.get());
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be made while that array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  // An attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at the time of the call, so
  // these come before the instance buffer is bound below.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  for (GLuint a = 2; a <= 6; ++a) {
    glEnableVertexAttribArray(a);
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(a, 1);
  }
  pointInstanceAttributes(instanceBuffer_, 0);
  glBindVertexArray(0);
  // The id is the index the mesh is about to get, so entries must keep their places.
  const auto id = static_cast<std::uint32_t>(meshes_.size());
  meshes_.push_back(std::move(gpu));
  ids_.emplace(key, id);
  return id;
}

// Changes the vertex array that is currently bound, so the caller binds the mesh's array first.
// The instance buffer stays bound to GL_ARRAY_BUFFER afterwards.
void pointInstanceAttributes(GLuint instanceBuffer, std::uint32_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(InstanceData);
  for (GLuint column = 0; column < 4; ++column) {
    // An attribute holds at most four floats, so the matrix takes one location per column: column
    // 2 goes to location 4, 32 bytes into the matrix.
    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, model) +
                                                        column * sizeof(glm::vec4)));
  }
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
}

}  // namespace frontend
