#pragma once
// Runs the game in a window: real frame times while someone plays, or, for a screenshot, a fixed
// number of frames at a fixed step followed by a PNG of the last one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "app/game_app.hpp"

namespace island {

struct DesktopOptions {
  AppSettings app;
  glm::ivec2 windowSize{540, 960};
  bool fullscreen = false;
  // Non-empty: render `frames` frames of `dt` each, write the last one here and quit.
  std::filesystem::path screenshot;
  // How long the run lasts: `frames` frames when above 0, else `seconds` when above 0 (of real
  // time; with a screenshot, of frames of `dt`). Without either a window plays until it is
  // closed (or Escape is pressed), and a screenshot takes one frame.
  int frames = 0;
  double seconds = 0.0;
  float dt = 1.0f / 60.0f;
  // Leaves canvas text out of the picture, so a test can tell which pixels are text.
  bool hideCanvasText = false;
};

// Exit codes: 0 done, 1 a screenshot that could not be written, 2 no window could be opened (no
// display) — the caller may fall back to the headless runner. Broken content fails start-up
// (engine::StartupFailure).
inline constexpr int kNoWindow = 2;
int runDesktop(const DesktopOptions& options);

// Whether a display is announced at all; a window may still fail to open.
bool displayAvailable();

// "540x960" as given to --window; empty for anything else or for sides outside 1..16384.
std::optional<glm::ivec2> parseWindowSize(std::string_view text);

}  // namespace island
