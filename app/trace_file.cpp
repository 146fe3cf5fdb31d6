/*
 * Opens the trace file, emptying an old one, and fails start-up with advice when it cannot be
 * opened.
 */
#include "app/trace_file.hpp"

#include "engine/core/error_policy.hpp"

namespace island {

TraceFile::TraceFile(const std::string& path) : out_(path, std::ios::trunc) {
  if (!out_) {
    engine::failStartup("cannot write the trace file " + path,
                        "give --trace a file in a folder that exists and can be written");
  }
}

}  // namespace island
