// Measures the desktop renderer: frames per second of the "Stress" world (a forest of mesh
// renderers under the demo canvas) in a window, with where the time goes.
//   frontend_fps [renderers=2000] [frames=600] [width=540] [height=960]
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/content/content_library.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/runtime.hpp"
#include "frontend/desktop_frontend.hpp"
#include "gui/support/demo_world.hpp"

int main(int argc, char** argv) {
  // Index 0 is the program's own name, so settings start at 1. An argument left out takes its
  // fallback; text that is not a number reads as 0.
  const auto arg = [&](int i, int fallback) { return argc > i ? std::atoi(argv[i]) : fallback; };
  const int renderers = arg(1, 2000);
  const int frames = arg(2, 600);
  const glm::ivec2 size{arg(3, 540), arg(4, 960)};
  constexpr int kWarmUp = 60;

  engine::TypeRegistry types;
  engine::ContentLibrary content(types);
  frontend::testing::DemoWorldSource worlds(renderers);
  engine::Runtime runtime(worlds, engine::Services{});
  frontend::FrontendOptions options;
  options.windowSize = size;
  // With vsync on, presenting would wait for the display and cap the rate being measured.
  options.vsync = false;
  options.sound = false;
  std::string error;
  auto window = frontend::DesktopFrontend::open(options, content, error);
  if (!window) {
    std::cerr << "frontend_fps: no window: " << error << '\n';
    return 2;
  }
  window->attach(runtime);
  runtime.loadWorld("Stress");

  double inFrame = 0.0;    // game and drawing commands
  double inPresent = 0.0;  // the software rasteriser finishing the frame
  double started = 0.0;
  double last = window->now();
  for (int i = 0; i < kWarmUp + frames; ++i) {
    // The clock and both sums restart together before pass 60, so with the defaults 660 passes run
    // and the last 600 count.
    if (i == kWarmUp) {
      inFrame = inPresent = 0.0;
      started = window->now();
    }
    if (!window->pollEvents(runtime)) break;
    const double a = window->now();
    // The step runs from one frame's start to the next, so it includes the previous frame's
    // presenting.
    const float dt = static_cast<float>(a - last);
    last = a;
    window->tick(dt);
    runtime.frame(dt);
    const double b = window->now();
    window->present();
    const double c = window->now();
    inFrame += b - a;
    inPresent += c - b;
  }
  // Seconds for all the counted passes: 3 s over 600 frames prints as 200 fps and 5 ms a frame. It
  // also covers event polling, which neither sum includes, so the two parts can add up to less
  // than the whole.
  const double total = window->now() - started;
  const frontend::FrameStats& s = window->lastFrame();
  std::cout << "frontend_fps: " << renderers << " mesh renderers at " << size.x << "x" << size.y
            << ": " << frames / total << " fps (" << 1000.0 * total / frames
            << " ms a frame: " << 1000.0 * inFrame / frames << " ms game and draw calls, "
            << 1000.0 * inPresent / frames << " ms rasterising and presenting); " << s.drawCalls
            << " draw calls, " << s.meshInstances << " mesh instances in " << s.meshBatches
            << " batches, " << s.particles << " particles, " << s.glyphs << " glyphs\n";
  return 0;
}
