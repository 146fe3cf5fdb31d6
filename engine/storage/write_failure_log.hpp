#pragma once
// How one save file's failed writes reach the log. A failing disk fails every save of a key the
// same way, thousands of times a run, so the first failure is logged and the same failure again
// only counted; the count is told when the key is written again or when the run of failures ends
// unfinished (the store or its writer goes). A different failure is logged as it comes.
//
// Used by whichever thread writes the file, one write at a time; allocates only while failing.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class WriteFailureLog {
 public:
  void failed(std::string_view key, std::string_view error);
  void succeeded(std::string_view key) {
    if (!failure_.empty()) endRun(key, /*written=*/true);
  }
  // The writes of the file stop here for now: a run of failures still open is summed up.
  void close(std::string_view key) {
    if (!failure_.empty()) endRun(key, /*written=*/false);
  }

 private:
  void endRun(std::string_view key, bool written);

  std::string failure_;         // the failure logged last; empty while writes succeed
  std::uint64_t repeated_ = 0;  // the same failure since, not logged
};

}  // namespace engine
