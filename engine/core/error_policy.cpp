#include "engine/core/error_policy.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.hpp"

namespace engine {

void reportBadData(std::string_view place, std::string_view message) {
  log::warn("{}: {}", place, message);
}

StartupFailure::StartupFailure(std::string_view problem, std::string_view whatToDo, int exitCode)
    : std::runtime_error(fmt::format("{}; {}", problem, whatToDo)), exitCode_(exitCode) {}

void failStartup(std::string_view problem, std::string_view whatToDo, int exitCode) {
  throw StartupFailure(problem, whatToDo, exitCode);
}

namespace detail {

bool reportBrokenInvariant(const char* condition, const char* file, int line,
                           std::atomic<bool>& reported) {
  // Once per check: one that fails every frame would bury everything else in the log.
  if (!reported.exchange(true)) {
    log::error("{}:{}: broken invariant '{}'; taking the safe path", file, line, condition);
  }
  return false;
}

void stopAtBrokenInvariant(const char* condition, const char* file, int line) {
  // Straight to stderr as well: the log may be buffered, and the abort would lose it.
  std::fprintf(stderr, "%s:%d: broken invariant '%s'\n", file, line, condition);
  std::fflush(stderr);
  log::error("{}:{}: broken invariant '{}'", file, line, condition);
  spdlog::default_logger()->flush();
  std::abort();
}

}  // namespace detail
}  // namespace engine
