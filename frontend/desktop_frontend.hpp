#pragma once
// The game's desktop face: a window that shows the runtime's current world, takes mouse, touch
// and keys for its canvas and joystick, plays its sounds, shows rewarded videos, and carries the
// debug panel (F1). It hooks into the runtime's frame; the loop that drives both lives in the app.
// No SDL or GL type shows through this header.
#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "frontend/debug/debug_panel_actions.hpp"
#include "frontend/render/frame_stats.hpp"
#include "frontend/render/render_toggles.hpp"

namespace engine {
class AdsService;
class AudioDevice;
class ContentLibrary;
class Runtime;
}  // namespace engine

namespace frontend {

struct FrontendOptions {
  glm::ivec2 windowSize{540, 960};
  bool fullscreen = false;
  bool vsync = true;
  bool sound = true;
  // A GLES 3.0 context and shaders, as phones will run them.
  bool gles = false;
  std::filesystem::path contentDir;
};

class DesktopFrontend {
 public:
  // Null with the reason in `error` when no window can be opened (no display, no GL 3.3).
  // `content` must outlive the frontend.
  static std::unique_ptr<DesktopFrontend> open(const FrontendOptions& options,
                                               const engine::ContentLibrary& content,
                                               std::string& error);
  ~DesktopFrontend();
  DesktopFrontend(const DesktopFrontend&) = delete;
  DesktopFrontend& operator=(const DesktopFrontend&) = delete;

  // Joins the runtime's frame: every world gets the window's size before it starts, input
  // reaches each frame's input phase and the frame is drawn in its render phase. Hooks already
  // set stay and run first.
  void attach(engine::Runtime& runtime);

  // The devices this front end brings: the speakers and the rewarded-video panel. Which services
  // the game uses is the app's choice; a runtime that uses these must have no world left when
  // the front end goes, since sound sources talk to the speakers until their world unloads.
  engine::AudioDevice& audio();
  engine::AdsService& ads();

  // Takes the window's events; false once the window has been closed or Escape pressed.
  bool pollEvents(engine::Runtime& runtime);
  // Counts real time for the rewarded video, silent sound and the frame graph.
  void tick(float unscaledSeconds);
  // Shows the frame drawn in the render phase.
  void present();
  // Writes the frame drawn in the render phase; call before present().
  bool saveScreenshot(const std::filesystem::path& file, std::string& error);

  // Seconds on a steady clock.
  double now() const;
  glm::ivec2 drawableSize() const;
  const FrameStats& lastFrame() const;
  RenderToggles& toggles();
  void setDebugActions(DebugActions actions);

 private:
  struct Parts;
  explicit DesktopFrontend(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace frontend
