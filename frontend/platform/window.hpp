#pragma once
// The game's window with its OpenGL context: SDL's video (and, where there is a sound device,
// audio) subsystems are up for exactly as long as a Window lives.
#include <SDL.h>

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "frontend/gl/shader_program.hpp"

namespace frontend {

struct WindowOptions {
  glm::ivec2 size{540, 960};  // portrait, like a phone
  bool fullscreen = false;
  bool vsync = true;
  // A GLES 3.0 context instead of desktop GL 3.3 core, to check that the shaders still compile
  // for phones.
  bool gles = false;
  std::string title = "Island";
};

class Window {
 public:
  // Null with the reason in `error` when there is no display or no suitable GL context.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  SDL_GLContext context() const { return context_; }
  GlslDialect dialect() const { return dialect_; }
  bool hasAudio() const { return audio_; }

  // Pixels of the GL drawable, which differ from the window's points on high-density screens.
  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;
  void swap() const { SDL_GL_SwapWindow(window_); }

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GlslDialect dialect_ = GlslDialect::desktop330;
  bool audio_ = false;
};

}  // namespace frontend
