#include "app/headless_runner.hpp"

#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/trace_writer.hpp"
#include "engine/core/error_policy.hpp"

namespace island {

int runHeadless(HeadlessOptions options) {
  GameApp app(options.app);
  if (!app.loadContent()) {
    engine::failStartup("the content has problems", "run island --check-content");
  }
  std::ofstream traceFile;
  std::optional<TraceWriter> trace;
  if (!options.traceFile.empty()) {
    traceFile.open(options.traceFile, std::ios::trunc);
    if (!traceFile) {
      engine::failStartup("cannot write the trace file " + options.traceFile,
                          "give --trace a file in a folder that exists and can be written");
    }
    trace.emplace(app,
                  [&traceFile](const engine::Json& line) { traceFile << line.dump() << '\n'; });
  }
  app.start();
  const int frames = options.frames > 0 ? options.frames
                                        : static_cast<int>(std::ceil(options.seconds / options.dt));
  std::string lastWorld;
  for (int i = 0; i < frames; ++i) {
    app.frame(options.dt);
    const std::string current = app.world() != nullptr ? app.world()->name() : "";
    if (current != lastWorld) {
      std::cout << "island: frame " << app.runtime().time().frameCount() << ", world '" << current
                << "'\n";
      lastWorld = current;
    }
  }
  std::cout << "island: ran " << frames << " frames (" << app.runtime().time().unscaledTime()
            << " s), world '" << lastWorld << "', data in " << app.settings().dataDir.string()
            << '\n';
  return 0;
}

}  // namespace island
