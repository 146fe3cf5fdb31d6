#include "app/headless_runner.hpp"

#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/trace_writer.hpp"

namespace island {

int runHeadless(HeadlessOptions options) {
  GameApp app(options.app);
  if (!app.loadContent()) {
    std::cerr << "island: the content has problems; run island --check-content\n";
    return 1;
  }
  std::ofstream traceFile;
  std::optional<TraceWriter> trace;
  if (!options.traceFile.empty()) {
    traceFile.open(options.traceFile, std::ios::trunc);
    if (!traceFile) {
      std::cerr << "island: cannot write the trace file " << options.traceFile << '\n';
      return 1;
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
