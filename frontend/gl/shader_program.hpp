#pragma once
// A linked GLSL program. Sources are written once, in the common ground of GLSL 3.30 core and
// GLSL ES 3.00, without a #version line; the dialect prefix is added here, so the same shaders
// later run on phones.
#include <epoxy/gl.h>

#include <optional>
#include <string>
#include <string_view>

#include "frontend/gl/gl_handles.hpp"

namespace frontend {

enum class GlslDialect { desktop330, es300 };

// The #version line (and the precision the ES dialect needs) for a dialect.
std::string_view glslPrefix(GlslDialect dialect);

class ShaderProgram {
 public:
  // Null with the compiler's log in `error` when a stage does not compile or the program does not
  // link.
  static std::optional<ShaderProgram> build(std::string_view vertex, std::string_view fragment,
                                            GlslDialect dialect, std::string& error);

  void use() const { glUseProgram(program_.get()); }
  GLint uniform(const char* name) const { return glGetUniformLocation(program_.get(), name); }
  GLuint name() const { return program_.get(); }

 private:
  explicit ShaderProgram(GlProgram program) : program_(std::move(program)) {}
  GlProgram program_;
};

}  // namespace frontend
