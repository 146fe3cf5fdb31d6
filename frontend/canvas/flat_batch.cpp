/*
 * Gathers triangles in CPU lists and sends them to the GPU in one upload per flush. quad and
 * triangle append vertices and indices and raise the count of the segment that current() hands
 * them; flush then draws the segments in the order they were added, so with blending later shapes
 * land on top of earlier ones. The lists are emptied by a flush, but the texture set last stays in
 * force.
 */
#include "frontend/canvas/flat_batch.hpp"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace frontend {

FlatBatch::FlatBatch()
    : vao_(makeVertexArray()), vertexBuffer_(makeBuffer()), indexBuffer_(makeBuffer()) {
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
  // The vertex array remembers this index buffer, so binding the array in flush is enough to reach
  // it. It does not remember the GL_ARRAY_BUFFER binding, which is why flush binds the vertex
  // buffer again before uploading.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.get());
  const auto stride = static_cast<GLsizei>(sizeof(FlatVertex));
  const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(FlatVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(FlatVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(FlatVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(FlatVertex, mode)));
  glBindVertexArray(0);
}

void FlatBatch::setTexture(GLuint texture) {
  texture_ = texture;
}

FlatBatch::Segment& FlatBatch::current() {
  // Only the latest segment is compared: shapes on textures A, A, B, A make three segments.
  // Joining the last to the first would draw it beneath B.
  if (segments_.empty() || segments_.back().texture != texture_) {
    segments_.push_back({texture_, static_cast<std::uint32_t>(indices_.size()), 0});
  }
  return segments_.back();
}

void FlatBatch::quad(const glm::vec3 (&corners)[4], glm::vec2 uvMin, glm::vec2 uvMax,
                     glm::vec4 color, FlatMode mode) {
  Segment& segment = current();
  // Indices count through the whole vertex list, not within a segment: a second quad has base 4
  // and adds 4, 5, 6 and 4, 6, 7.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const float m = static_cast<float>(mode);
  vertices_.push_back({corners[0], uvMin, color, m});
  vertices_.push_back({corners[1], {uvMax.x, uvMin.y}, color, m});
  vertices_.push_back({corners[2], uvMax, color, m});
  vertices_.push_back({corners[3], {uvMin.x, uvMax.y}, color, m});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  segment.indexCount += 6;
}

void FlatBatch::triangle(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c) {
  Segment& segment = current();
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), {a, b, c});
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
  segment.indexCount += 3;
}

int FlatBatch::flush(const ShaderProgram& program, const glm::mat4& transform) {
  if (indices_.empty()) {
    segments_.clear();
    return 0;
  }
  program.use();
  glUniformMatrix4fv(program.uniform("uTransform"), 1, GL_FALSE, glm::value_ptr(transform));
  glUniform1i(program.uniform("uTexture"), 0);
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(FlatVertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  int draws = 0;
  for (const Segment& s : segments_) {
    if (s.indexCount == 0) continue;
    glBindTexture(GL_TEXTURE_2D, s.texture);
    // The start is a byte offset into the bound index buffer: a segment whose first index is 6
    // starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(s.firstIndex * sizeof(std::uint32_t)));
    ++draws;
  }
  // Unbound so that an index buffer bound elsewhere afterwards does not replace the one this array
  // holds.
  glBindVertexArray(0);
  vertices_.clear();
  indices_.clear();
  segments_.clear();
  return draws;
}

}  // namespace frontend
