#include "app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/build_navigation.hpp"
#include "app/check_content.hpp"
#include "app/desktop_runner.hpp"
#include "app/headless_runner.hpp"
#include "app/scenario_runner.hpp"
#include "engine/core/error_policy.hpp"

namespace island {

namespace {

int run(int argc, char** argv) {
  CLI::App cli{"Island: a gathering and action game on an island"};
  HeadlessOptions options;
  bool checkContent = false;
  bool buildNavigation = false;
  bool headless = false;
  std::string script;
  std::string windowText = "540x960";
  bool fullscreen = false;
  std::string screenshot;
  cli.add_flag("--headless", headless, "Run without a window");
  cli.add_flag("--check-content", checkContent, "Load and check all content, then exit");
  cli.add_flag("--build-navigation", buildNavigation,
               "Build the navigation mesh of every world into the content's navmesh folder");
  cli.add_option("--content", options.app.contentDir, "Content folder")
      ->default_str(ISLAND_CONTENT_DIR);
  cli.add_option("--data-dir", options.app.dataDir, "Folder for saves and analytics");
  cli.add_option("--frames", options.frames, "Frames to run (headless)");
  cli.add_option("--seconds", options.seconds, "Seconds of unscaled time to run (headless)");
  cli.add_option("--dt", options.dt, "Frame time in seconds (headless)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--world", options.app.startWorld, "World to start in instead of the start scene");
  cli.add_flag("--clear-data", options.app.clearData, "Delete saved progress before starting");
  cli.add_option("--trace", options.traceFile,
                 "Write hub events, saves and analytics as JSON lines");
  cli.add_option("--script", script, "Play a scenario file (headless)");
  cli.add_option("--seed", options.app.seed, "Seed of the game's random source");
  cli.add_option("--window", windowText, "Window size WxH")->default_str("540x960");
  cli.add_flag("--fullscreen", fullscreen, "Open the window full screen");
  cli.add_option("--screenshot", screenshot,
                 "Render --frames frames in a window, write a PNG, exit");
  options.app.contentDir = ISLAND_CONTENT_DIR;
  CLI11_PARSE(cli, argc, argv);

  if (checkContent) return runContentCheck(options.app.contentDir);
  if (buildNavigation) return runNavigationBuild(options.app.contentDir);
  if (!script.empty()) return runScenarioFile(script, options);
  if (!headless) {
    DesktopOptions desktop;
    desktop.app = options.app;
    const auto size = parseWindowSize(windowText);
    if (!size) engine::failStartup("--window wants WIDTHxHEIGHT", "give it e.g. 540x960", 2);
    desktop.windowSize = *size;
    desktop.fullscreen = fullscreen;
    desktop.screenshot = screenshot;
    desktop.frames = options.frames;
    desktop.dt = options.dt;
    const int code = runDesktop(desktop);
    if (code != kNoWindow) return code;
    std::cout << "island: no window could be opened; running headless\n";
  }
  return runHeadless(options);
}

}  // namespace

int runFromCommandLine(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const engine::StartupFailure& failure) {
    std::cerr << "island: " << failure.what() << '\n';
    return failure.exitCode();
  }
}

}  // namespace island
