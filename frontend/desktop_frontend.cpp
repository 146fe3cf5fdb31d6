/*
 * Connects a window, renderer, sound, ads and debug panel to the engine's runtime through its
 * hooks. pollEvents() sorts the window's events first and queues pointer events; the runtime's
 * input hook then hands that queue and the held keys to the world, and its render hook draws the
 * world, the ad and the panel, in that order. present() shows the result, so it has to follow the
 * render hook. All of this state sits in one Parts object, which the hooks reach by plain pointer.
 */
#include "frontend/desktop_frontend.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/content_library.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/canvas_input.hpp"
#include "engine/ui/canvas_system.hpp"
#include "frontend/ads/desktop_ads.hpp"
#include "frontend/audio/sdl_audio_device.hpp"
#include "frontend/debug/debug_panel.hpp"
#include "frontend/debug/frame_timer.hpp"
#include "frontend/input/keyboard_stick.hpp"
#include "frontend/input/pointer_event.hpp"
#include "frontend/platform/screenshot.hpp"
#include "frontend/platform/window.hpp"
#include "frontend/render/world_renderer.hpp"
#include "frontend/text/font_set.hpp"

namespace frontend {

// The window is declared first because the renderer, sound and panel are built from it. Members
// are destroyed in reverse, so it also goes last, and the panel can still shut down its OpenGL
// backend. Moving it below the others would break both.
struct DesktopFrontend::Parts {
  Parts(std::unique_ptr<Window> w, const FrontendOptions& options,
        const engine::ContentLibrary& content)
      : window(std::move(w)),
        fonts(loadDefaultFonts()),
        renderer(window->dialect(), content, options.contentDir, fonts),
        audio([&content](std::string_view id) { return content.record<engine::AudioClip>(id); },
              options.contentDir, options.sound && window->hasAudio()),
        panel(window->sdl(), window->context(), window->dialect()) {
    pointers.reserve(64);
  }

  void input(engine::World& world);
  void render(engine::World& world);
  void handlePointer(const PointerEvent& event);

  std::unique_ptr<Window> window;
  FontSet fonts;
  WorldRenderer renderer;
  SdlAudioDevice audio;
  DesktopAds ads;
  DebugPanel panel;
  FrameTimer timer;
  KeyboardStick keyboard;
  RenderToggles toggles;
  FrameStats stats;
  DebugActions actions;
  std::vector<PointerEvent> pointers;  // taken since the last input phase
  // Set at the end of pollEvents() and read by input(), so one answer holds for the whole input
  // phase.
  bool keyboardToPanel = false;
};

std::unique_ptr<DesktopFrontend> DesktopFrontend::open(const FrontendOptions& options,
                                                       const engine::ContentLibrary& content,
                                                       std::string& error) {
  WindowOptions windowOptions;
  windowOptions.size = options.windowSize;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.vsync = options.vsync;
  windowOptions.gles = options.gles;
  auto window = Window::open(windowOptions, error);
  if (!window) return nullptr;
  // Anything thrown while the parts are built becomes a null result with its message in error. The
  // window has already moved into the call, so unwinding closes it.
  try {
    return std::unique_ptr<DesktopFrontend>(
        new DesktopFrontend(std::make_unique<Parts>(std::move(window), options, content)));
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

DesktopFrontend::DesktopFrontend(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
DesktopFrontend::~DesktopFrontend() = default;

// The hooks keep a plain pointer to the parts, so the runtime must not fire them after the
// frontend is gone. Each call adds another layer to the hooks and nothing takes one off, so attach
// once per runtime.
void DesktopFrontend::attach(engine::Runtime& runtime) {
  Parts* parts = parts_.get();
  const auto chain = [](std::function<void(engine::World&)>& hook, auto mine) {
    // The old hook is copied into the new one before the assignment replaces it; capturing it by
    // reference would make the hook call itself without end.
    hook = [previous = hook, mine](engine::World& world) {
      if (previous) previous(world);
      mine(world);
    };
  };
  chain(runtime.onWorldBuilt, [parts](engine::World& world) {
    world.system<engine::CanvasSystem>().setScreenSize(glm::vec2(parts->window->drawableSize()));
  });
  chain(runtime.onInput, [parts](engine::World& world) { parts->input(world); });
  chain(runtime.onRender, [parts](engine::World& world) { parts->render(world); });
}

engine::AudioDevice& DesktopFrontend::audio() {
  return parts_->audio;
}

engine::AdsService& DesktopFrontend::ads() {
  return parts_->ads;
}

void DesktopFrontend::Parts::handlePointer(const PointerEvent& event) {
  const glm::vec2 screen(window->drawableSize());
  // The video panel covers everything and takes every press.
  if (ads.showing()) {
    // Only presses reach the ad; moves and releases are swallowed too, so nothing under it reacts.
    if (event.phase == PointerPhase::down) ads.press(event.position, screen);
    return;
  }
  pointers.push_back(event);
}

bool DesktopFrontend::pollEvents(engine::Runtime& runtime) {
  Parts& p = *parts_;
  // A quit request only clears this flag; the loop still drains the queue, so later events in the
  // same batch are handled as usual.
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) open = false;
    // Escape quits, as closing the window does (the debug panel has no text to type into).
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) {
      open = false;
      continue;
    }
    // Key repeats are ignored, or holding F1 would flicker the panel.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
      p.panel.toggle();
      continue;
    }
    // Window events do not stop here: they go on to the panel as well.
    if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          runtime.appFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          runtime.appFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          runtime.appPause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          runtime.appPause(false);
          break;
        default:
          break;
      }
    }
    // The panel comes before the game, so an event it keeps never turns into a pointer event.
    if (p.panel.handle(event)) continue;
    // Both sizes are passed because on a high-density display SDL's window units and the
    // drawable's pixels differ, for example 540 units across 1080 pixels.
    if (auto pointer = pointerEventOf(event, p.window->windowSize(), p.window->drawableSize())) {
      p.handlePointer(*pointer);
    }
  }
  p.keyboardToPanel = p.panel.wantsKeyboard();
  return open;
}

void DesktopFrontend::Parts::input(engine::World& world) {
  const glm::vec2 screen(window->drawableSize());
  // Set before the queued pointers are delivered, so the canvas knows the current size when it
  // gets positions on it.
  world.system<engine::CanvasSystem>().setScreenSize(screen);
  auto& canvasInput = world.system<engine::CanvasInput>();
  for (const PointerEvent& e : pointers) {
    switch (e.phase) {
      case PointerPhase::down:
        canvasInput.pointerDown(e.pointer, e.position);
        break;
      case PointerPhase::move:
        canvasInput.pointerMove(e.pointer, e.position);
        break;
      case PointerPhase::up:
        canvasInput.pointerUp(e.pointer, e.position);
        break;
    }
  }
  // Emptied after delivery, so a second input phase without a new poll does not repeat the
  // presses.
  pointers.clear();
  glm::vec2 direction(0.0f);
  if (!keyboardToPanel && !ads.showing()) {
    // SDL updates this array as it pumps events, so it shows the keys held at the last
    // pollEvents().
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    direction = keyDirection(keys[SDL_SCANCODE_W] || keys[SDL_SCANCODE_UP],
                             keys[SDL_SCANCODE_S] || keys[SDL_SCANCODE_DOWN],
                             keys[SDL_SCANCODE_A] || keys[SDL_SCANCODE_LEFT],
                             keys[SDL_SCANCODE_D] || keys[SDL_SCANCODE_RIGHT]);
  }
  // Called even with a zero direction, so the stick also hears when keys are let go or stop
  // counting.
  keyboard.update(world, direction, screen);
}

void DesktopFrontend::Parts::render(engine::World& world) {
  const glm::ivec2 screen = window->drawableSize();
  // Counting starts afresh here. The ad adds its draws to the world's, and the panel shows the sum
  // without its own.
  stats.reset();
  renderer.render(world, screen, toggles, stats);
  if (ads.showing()) {
    Painter& painter = renderer.painter();
    paintRewardedVideo(ads, painter, glm::vec2(screen));
    // The ad must cover the world whatever depth the world left behind. The projection maps one
    // unit to one pixel with the origin at the bottom left: on a 540 by 960 screen, (270, 480)
    // lands in the centre.
    glDisable(GL_DEPTH_TEST);
    stats.drawCalls += painter.flush(glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f,
                                                static_cast<float>(screen.y), -1.0f, 1.0f));
  }
  panel.draw(timer, stats, toggles, world.runtime().time(), actions, world.name());
}

void DesktopFrontend::tick(float unscaledSeconds) {
  parts_->ads.tick(unscaledSeconds);
  parts_->audio.pump(unscaledSeconds);
  parts_->timer.add(unscaledSeconds);
}

void DesktopFrontend::present() {
  parts_->window->swap();
}

bool DesktopFrontend::saveScreenshot(const std::filesystem::path& file, std::string& error) {
  // Swapping leaves the back buffer's contents undefined, which is why this has to come before
  // present().
  const glm::ivec2 size = parts_->window->drawableSize();
  return writePng(file, size, readFramebuffer(size), error);
}

double DesktopFrontend::now() const {
  // The counter's starting point is arbitrary, so only differences between two calls mean
  // anything.
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

glm::ivec2 DesktopFrontend::drawableSize() const {
  return parts_->window->drawableSize();
}

const FrameStats& DesktopFrontend::lastFrame() const {
  return parts_->stats;
}

RenderToggles& DesktopFrontend::toggles() {
  return parts_->toggles;
}

void DesktopFrontend::setDebugActions(DebugActions actions) {
  parts_->actions = std::move(actions);
}

}  // namespace frontend
