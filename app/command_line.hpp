#pragma once
// The island executable's command line: parses the options and runs the chosen mode. A start-up
// that cannot go on (engine::failStartup) ends here, with its message and exit status.
namespace island {

int runFromCommandLine(int argc, char** argv);

}  // namespace island
