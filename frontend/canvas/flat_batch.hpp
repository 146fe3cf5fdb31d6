#pragma once
// Collects flat triangles (canvas quads, glyphs, trails) and draws them with as few calls as the
// textures allow: consecutive triangles on one texture share a draw. The vertex lists keep their
// capacity between frames.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "frontend/gl/gl_handles.hpp"
#include "frontend/gl/shader_program.hpp"

namespace frontend {

struct FlatVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
  float mode = 0.0f;  // a FlatMode
};

// A plain colour ignores the texture, so it joins whatever batch is open.
enum class FlatMode { picture = 0, text = 1, plain = 2 };

class FlatBatch {
 public:
  FlatBatch();

  // Triangles added from now on sample `texture`.
  void setTexture(GLuint texture);
  // Corners in order around the quad; uv from the first corner's to the third's.
  void quad(const glm::vec3 (&corners)[4], glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
            FlatMode mode = FlatMode::picture);
  void triangle(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c);
  bool empty() const { return indices_.empty(); }

  // Draws what was added with `transform` and starts over; returns the number of draw calls.
  int flush(const ShaderProgram& program, const glm::mat4& transform);

 private:
  struct Segment {
    GLuint texture;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
  };
  Segment& current();

  std::vector<FlatVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Segment> segments_;
  GLuint texture_ = 0;
  GlVertexArray vao_;
  GlBuffer vertexBuffer_;
  GlBuffer indexBuffer_;
};

}  // namespace frontend
