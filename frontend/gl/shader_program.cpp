/*
 * Compiles a vertex and a fragment source behind a dialect's prefix and links them into a program.
 * Each step that fails puts the driver's log in error and frees what was made before it, so
 * build() returns either a linked program or nothing.
 */
#include "frontend/gl/shader_program.hpp"

#include <array>

namespace frontend {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // GL reports 0 when there is no log; one character is kept so the buffer is never empty.
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  return log;
}

// Returns 0 on failure, which is never a valid shader name. Prefix and body go in as two pieces
// that GL joins, with explicit lengths because a string_view need not end in a null.
GLuint compile(GLenum stage, std::string_view prefix, std::string_view body, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const std::array<const GLchar*, 2> parts{prefix.data(), body.data()};
  const std::array<GLint, 2> lengths{static_cast<GLint>(prefix.size()),
                                     static_cast<GLint>(body.size())};
  glShaderSource(shader, 2, parts.data(), lengths.data());
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
            infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// GLSL wants #version ahead of any other code, so the prefix goes first. ES fragment shaders have
// no default float precision, hence the extra lines.
std::string_view glslPrefix(GlslDialect dialect) {
  switch (dialect) {
    case GlslDialect::desktop330:
      return "#version 330 core\n";
    case GlslDialect::es300:
      return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  }
  return {};
}

std::optional<ShaderProgram> ShaderProgram::build(std::string_view vertex,
                                                  std::string_view fragment, GlslDialect dialect,
                                                  std::string& error) {
  const std::string_view prefix = glslPrefix(dialect);
  const GLuint vs = compile(GL_VERTEX_SHADER, prefix, vertex, error);
  if (vs == 0) return std::nullopt;
  const GLuint fs = compile(GL_FRAGMENT_SHADER, prefix, fragment, error);
  if (fs == 0) {
    glDeleteShader(vs);
    return std::nullopt;
  }
  GlProgram program(glCreateProgram());
  glAttachShader(program.get(), vs);
  glAttachShader(program.get(), fs);
  glLinkProgram(program.get());
  // An attached shader is only marked for deletion and goes with its program, so this one place
  // covers both link outcomes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "link: " + infoLog(program.get(), true);
    return std::nullopt;
  }
  return ShaderProgram(std::move(program));
}

}  // namespace frontend
