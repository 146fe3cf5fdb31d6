/*
 * Runs the game in a window, either live or to capture one picture. Content is loaded before the
 * window opens, so broken content ends the run without one. Then the devices are handed over, the
 * frontend is attached and the app is started, in that order. Each pass of the loop polls events,
 * ticks the frontend, advances the app and presents. A live run follows the clock, a capture a
 * fixed frame time and a frame count.
 */
#include "app/desktop_runner.hpp"

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/content_for_run.hpp"
#include "app/option_checks.hpp"
#include "frontend/desktop_frontend.hpp"
#include "frontend/haptics/sdl_vibration.hpp"

namespace island {

namespace {

void report(const frontend::DesktopFrontend& frontend, int frames, double seconds,
            const std::string& world) {
  const frontend::FrameStats& last = frontend.lastFrame();
  const glm::ivec2 size = frontend.drawableSize();
  std::cout << "island: " << frames << " frames at " << size.x << "x" << size.y << " in " << seconds
            << " s (" << (seconds > 0.0 ? frames / seconds : 0.0) << " fps), world '" << world
            << "'; last frame " << last.drawCalls << " draw calls, " << last.meshInstances
            << " meshes in " << last.meshBatches << " batches\n";
}

}  // namespace

bool displayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::optional<glm::ivec2> parseWindowSize(std::string_view text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const auto side = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be digits: "540x960x2" splits at the first x, and "960x2" is refused
    // because reading stops before its end. An empty side, as in "x960", fails with an error.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // Zero and negative numbers parse as integers, so the range check is what turns them away.
    if (value < 1 || value > 16384) return std::nullopt;
    return value;
  };
  const auto w = side(text.substr(0, x));
  const auto h = side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return glm::ivec2(*w, *h);
}

int runDesktop(const DesktopOptions& options) {
  const bool capturing = !options.screenshot.empty();
  // Declared before the game so that they are destroyed after it: the worlds' sound sources talk
  // to the frontend's audio device until the very end, and vibrations may go to the rumble device.
  std::unique_ptr<frontend::DesktopFrontend> frontend;
  std::unique_ptr<engine::VibrationService> rumble;
  GameApp app(options.app);
  loadContentForRun(app);
  frontend::FrontendOptions frontendOptions;
  frontendOptions.windowSize = options.windowSize;
  frontendOptions.fullscreen = options.fullscreen;
  frontendOptions.contentDir = options.app.contentDir;
  // A screenshot run is timed by its frame count, not by the display.
  frontendOptions.vsync = !capturing;
  frontendOptions.sound = !capturing;
  std::string error;
  frontend = frontend::DesktopFrontend::open(frontendOptions, app.content(), error);
  if (!frontend) {
    std::cerr << "island: no window: " << error << '\n';
    // Lets the caller tell a missing window from a run that failed, and go on without one.
    return kNoWindow;
  }
  frontend->toggles().canvasText = !options.hideCanvasText;
  // Without a device that can rumble the app's counting vibration stays.
  rumble = frontend::openSdlVibration();
  app.useDevices({.audio = &frontend->audio(), .ads = &frontend->ads(), .vibration = rumble.get()});
  frontend->attach(app.runtime());
  // The actions refer to app, which is destroyed before the frontend, so they must not be called
  // during shutdown. Reloading does nothing while no world is loaded.
  frontend->setDebugActions({[&app] {
                               if (app.world() != nullptr)
                                 app.runtime().loadWorld(app.world()->name());
                             },
                             [&app] { app.clearSavedData(); }});
  app.start();

  int frames = options.frames;
  // A capture needs a frame count to know which frame to save: it comes from the seconds when they
  // are given, and is one frame otherwise.
  if (capturing && frames == 0) {
    frames = options.seconds > 0.0 ? framesAtFixedStep(options.seconds, options.dt) : 1;
  }
  // Real time bounds only a run that neither counts frames nor captures them.
  const double seconds = frames == 0 ? options.seconds : 0.0;
  const double started = frontend->now();
  double last = started;
  int frame = 0;
  // A zero turns its bound off, so with neither set the loop goes on until pollEvents returns
  // false. The time compared is the start of the previous frame: with a limit of 1 s, a frame
  // begun at 0.99 s is followed by one more.
  while ((frames == 0 || frame < frames) && (seconds <= 0.0 || last - started < seconds)) {
    if (!frontend->pollEvents(app.runtime())) break;
    const double now = frontend->now();
    // The fixed step keeps a capture's game time independent of how fast the machine draws.
    const float dt = capturing ? options.dt : static_cast<float>(now - last);
    last = now;
    frontend->tick(dt);
    app.frame(dt);
    ++frame;
    if (capturing && frame == frames) {
      // Saved after the last frame has been advanced and before it is presented. A failed save
      // ends the run with status 1 and without the report.
      if (!frontend->saveScreenshot(options.screenshot, error)) {
        std::cerr << "island: " << error << '\n';
        return 1;
      }
      std::cout << "island: wrote " << options.screenshot.string() << '\n';
    }
    frontend->present();
  }
  // The clock is read again, so the total includes the last frame, which "last" would leave out.
  report(*frontend, frame, frontend->now() - started,
         app.world() != nullptr ? app.world()->name() : "");
  return 0;
}

}  // namespace island
