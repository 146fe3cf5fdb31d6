#pragma once
// The island executable's command line: parses the options and runs the chosen mode.
namespace island {

int runFromCommandLine(int argc, char** argv);

}  // namespace island
