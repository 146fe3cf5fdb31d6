/*
 * Brings up SDL, then a window, then a GL context, and takes them down in reverse. The Window
 * object exists as soon as SDL is initialised, so each later failure in open() just returns null
 * and lets the destructor undo what was done so far. Missing sound or vertical sync is only logged
 * and does not fail the opening.
 */
#include "frontend/platform/window.hpp"

#include <epoxy/gl.h>

#include "engine/core/log.hpp"

namespace frontend {

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  // The game handles touches itself; SDL must not also turn them into mouse clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window);
  // Audio starts apart from video so that a machine without a sound device still gets a window; a
  // failure shows only in the log and in hasAudio().
  window->audio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!window->audio_) engine::log::warn("No sound: {}", SDL_GetError());

  // SDL reads these attributes when it creates the window and context, so they must all be set
  // before those calls. The dialect has to match the profile chosen here; the desktop branch keeps
  // the member's default.
  if (options.gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window->dialect_ = GlslDialect::es300;
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
  if (window->window_ == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (window->context_ == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent. A
  // failure matters only if vsync was asked for.
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
    engine::log::warn("No vertical sync: {}", SDL_GetError());
  }
  engine::log::info("OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return window;
}

Window::~Window() {
  // Either handle is null when open() gave up halfway. The context goes before its window, and
  // SDL_Quit comes last because both calls need the video subsystem.
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

glm::ivec2 Window::drawableSize() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::windowSize() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

}  // namespace frontend
