/*
 * Turns the arguments into options, checks them and hands over to one mode of the program, whose
 * result becomes the exit status. Options that several modes share are gathered in one
 * HeadlessOptions, from which the window mode copies what it needs. Modes are tried in a fixed
 * order, so the first one asked for wins, and a window that cannot be opened falls through to the
 * headless run. Start-up failures thrown on the way are caught once, at the outermost call.
 */
#include "app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/build_navigation.hpp"
#include "app/check_content.hpp"
#include "app/content_folder.hpp"
#include "app/desktop_runner.hpp"
#include "app/headless_runner.hpp"
#include "app/option_checks.hpp"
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
  // Read wide, so that the checks below can say what was out of range.
  long long frames = 0;
  double seconds = 0.0;
  // Starts from the default, so the check below also passes over a frame time that was not given.
  double dt = options.dt;
  cli.add_flag("--headless", headless, "Run without a window");
  cli.add_flag("--check-content", checkContent, "Load and check all content, then exit");
  cli.add_flag("--build-navigation", buildNavigation,
               "Build the navigation mesh of every world into the content's navmesh folder");
  // The option is kept because its count tells a folder that was given from one that must be
  // looked up.
  CLI::Option* contentOption = cli.add_option("--content", options.app.contentDir, "Content folder")
                                   ->default_str("found beside the executable");
  cli.add_option("--data-dir", options.app.dataDir, "Folder for saves and analytics");
  CLI::Option* framesOption =
      cli.add_option("--frames", frames, "Frames to run (wins over --seconds)");
  CLI::Option* secondsOption =
      cli.add_option("--seconds", seconds, "Seconds to run (headless: 10 by default)");
  cli.add_option("--dt", dt, "Frame time in seconds (headless and screenshots)")
      ->default_str("1/60");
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
  try {
    // Help arrives as an exception too, and its type derives from ParseError, so it has to be
    // caught first; otherwise asking for help would end as a failure with status 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return cli.exit(help);
  } catch (const CLI::ParseError& error) {
    engine::failStartup(error.what(), "run island --help for the options", 2);
  }

  // Checked only when given, so the defaults in options stand untouched otherwise.
  if (framesOption->count() > 0) options.frames = checkedFrames(frames);
  if (secondsOption->count() > 0) options.seconds = checkedSeconds(seconds);
  options.dt = checkedFrameTime(dt);
  // Looked up only without --content, because the search itself ends start-up when it finds
  // nothing. It comes before the modes since each of them reads content.
  if (contentOption->count() == 0) options.app.contentDir = locateContentFolder(argv[0]);

  // The order decides between modes given together: --check-content with --script checks the
  // content and plays nothing, and --script plays its scenario with or without --headless.
  if (checkContent) return runContentCheck(options.app.contentDir);
  if (buildNavigation) return runNavigationBuild(options.app.contentDir);
  if (!script.empty()) return runScenarioFile(script, options);
  if (!headless) {
    DesktopOptions desktop;
    desktop.app = options.app;
    // The size matters to the window mode alone, so its text is read here and not with the other
    // checks.
    const auto size = parseWindowSize(windowText);
    if (!size) engine::failStartup("--window wants WIDTHxHEIGHT", "give it e.g. 540x960", 2);
    desktop.windowSize = *size;
    desktop.fullscreen = fullscreen;
    desktop.screenshot = screenshot;
    desktop.frames = options.frames;
    // Without either, a window plays until it is closed.
    if (secondsOption->count() > 0) desktop.seconds = options.seconds;
    desktop.dt = options.dt;
    const int code = runDesktop(desktop);
    // kNoWindow is a signal, not an exit status: it leads on to the headless run below, with the
    // same options.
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
