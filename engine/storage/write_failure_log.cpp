/*
 * Collapses a run of identical write failures into one logged error and a closing count.
 */
#include "engine/storage/write_failure_log.hpp"

#include "engine/core/log.hpp"

namespace engine {

void WriteFailureLog::failed(std::string_view key, std::string_view error) {
  if (error == failure_) {
    ++repeated_;
    return;
  }
  // The old run is summed up before failure_ is overwritten, because its message quotes that text.
  if (!failure_.empty()) endRun(key, /*written=*/false);
  failure_.assign(error);
  log::error("save \"{}\" failed, the previous file is kept: {}", key, error);
}

void WriteFailureLog::endRun(std::string_view key, bool written) {
  if (written) {
    // The first failure is not in repeated_: three equal failures leave 2 there and are reported
    // as 3.
    log::info("save \"{}\" is written again after {} failed saves", key, repeated_ + 1);
  } else if (repeated_ > 0) {
    log::warn("save \"{}\" failed {} more times the same way, not logged each: {}", key, repeated_,
              failure_);
  }
  failure_.clear();
  repeated_ = 0;
}

}  // namespace engine
