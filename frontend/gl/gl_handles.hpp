/*
 * Gives each kind of OpenGL object its own move-only owner type, so a texture cannot be passed
 * where a buffer is wanted although both are plain GLuints. Name 0 means nothing is owned, which
 * is the state after default construction, a move or reset().
 */
#pragma once
// Owning wrappers for OpenGL object names: each deletes its object when it goes, and moves but
// never copies. They need a current context for their whole life.
#include <epoxy/gl.h>

#include <utility>

namespace frontend {

// The deleter is part of the type and takes no room in the object. It has to be a real function,
// hence the small wrappers in gl_delete: epoxy's entry points are pointers filled in at run time
// and cannot be template arguments.
template <void (*Delete)(GLuint)>
class GlName {
 public:
  GlName() = default;
  explicit GlName(GLuint name) : name_(name) {}
  ~GlName() { reset(); }
  GlName(GlName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  GlName& operator=(GlName&& other) noexcept {
    // Without this check, moving an object onto itself would delete the name it should keep.
    if (this != &other) {
      reset();
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;

  GLuint get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  void reset() {
    if (name_ != 0) Delete(name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
};

namespace gl_delete {
inline void buffer(GLuint n) {
  glDeleteBuffers(1, &n);
}
inline void vertexArray(GLuint n) {
  glDeleteVertexArrays(1, &n);
}
inline void texture(GLuint n) {
  glDeleteTextures(1, &n);
}
inline void framebuffer(GLuint n) {
  glDeleteFramebuffers(1, &n);
}
inline void renderbuffer(GLuint n) {
  glDeleteRenderbuffers(1, &n);
}
inline void program(GLuint n) {
  glDeleteProgram(n);
}
}  // namespace gl_delete

using GlBuffer = GlName<gl_delete::buffer>;
using GlVertexArray = GlName<gl_delete::vertexArray>;
using GlTexture = GlName<gl_delete::texture>;
using GlFramebuffer = GlName<gl_delete::framebuffer>;
using GlRenderbuffer = GlName<gl_delete::renderbuffer>;
using GlProgram = GlName<gl_delete::program>;

inline GlBuffer makeBuffer() {
  GLuint n = 0;
  glGenBuffers(1, &n);
  return GlBuffer(n);
}
inline GlVertexArray makeVertexArray() {
  GLuint n = 0;
  glGenVertexArrays(1, &n);
  return GlVertexArray(n);
}
inline GlTexture makeTexture() {
  GLuint n = 0;
  glGenTextures(1, &n);
  return GlTexture(n);
}

}  // namespace frontend
