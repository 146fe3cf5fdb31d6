#pragma once
// The --trace file: one JSON object a line, for as long as it lives. Opened before the run, so a
// path that cannot be written ends start-up instead of losing the trace.
#include <fstream>
#include <string>

#include "app/trace_writer.hpp"

namespace island {

class TraceFile {
 public:
  explicit TraceFile(const std::string& path);
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  void write(const engine::Json& line) { out_ << line.dump() << '\n'; }
  // A sink for a TraceWriter; the file must outlive it.
  TraceWriter::Sink sink() {
    return [this](const engine::Json& line) { write(line); };
  }

 private:
  std::ofstream out_;
};

}  // namespace island
