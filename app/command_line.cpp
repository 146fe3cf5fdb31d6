#include "app/command_line.hpp"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/check_content.hpp"
#include "app/headless_runner.hpp"
#include "app/scenario_runner.hpp"

namespace island {

int runFromCommandLine(int argc, char** argv) {
  CLI::App cli{"Island: a gathering and action game on an island"};
  HeadlessOptions options;
  bool checkContent = false;
  bool headless = false;
  std::string script;
  cli.add_flag("--headless", headless, "Run without a window");
  cli.add_flag("--check-content", checkContent, "Load and check all content, then exit");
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
  options.app.contentDir = ISLAND_CONTENT_DIR;
  CLI11_PARSE(cli, argc, argv);

  if (checkContent) return runContentCheck(options.app.contentDir);
  if (!script.empty()) return runScenarioFile(script, options);
  if (!headless) {
    std::cout << "island: the desktop window is not built yet; running headless\n";
  }
  return runHeadless(options);
}

}  // namespace island
