#include "app/headless_runner.hpp"

#include <iostream>
#include <optional>

#include "app/content_for_run.hpp"
#include "app/option_checks.hpp"
#include "app/trace_file.hpp"
#include "app/trace_writer.hpp"

namespace island {

int runHeadless(HeadlessOptions options) {
  GameApp app(options.app);
  loadContentForRun(app);
  std::optional<TraceFile> traceFile;
  std::optional<TraceWriter> trace;
  if (!options.traceFile.empty()) {
    traceFile.emplace(options.traceFile);
    trace.emplace(app, traceFile->sink());
  }
  app.start();
  const int frames =
      options.frames > 0 ? options.frames : framesAtFixedStep(options.seconds, options.dt);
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
