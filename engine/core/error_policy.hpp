#pragma once
// How the game meets what it did not expect. Three tiers, each with one way to say it:
//
//  - Bad data (content, save files, settings files): reportBadData() warns with the place and
//    with what happens instead, and the caller falls back. The game goes on.
//  - A broken invariant (a programmer's mistake): ISLAND_INVARIANT(condition) stops a debug
//    build at once. A release build logs it, once per check, with its place; the expression is
//    then false and the caller takes its safe path:
//        if (!ISLAND_INVARIANT(voice != 0)) return;
//  - Start-up that cannot go on: failStartup() says what went wrong and what to do about it.
//    Only the app's start-up calls it, and only the app's entry point catches what it throws,
//    so the program ends there with the message and a failure status.
#include <fmt/format.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Tier (a). Logged as "place: message"; the message says what is wrong and what is done instead.
void reportBadData(std::string_view place, std::string_view message);

template <class... A>
void reportBadData(std::string_view place, fmt::format_string<A...> format, A&&... args) {
  reportBadData(place, std::string_view(fmt::format(format, std::forward<A>(args)...)));
}

// Tier (c).
class StartupFailure : public std::runtime_error {
 public:
  // what() is "problem; what to do".
  StartupFailure(std::string_view problem, std::string_view whatToDo, int exitCode);
  int exitCode() const { return exitCode_; }

 private:
  int exitCode_;
};

[[noreturn]] void failStartup(std::string_view problem, std::string_view whatToDo,
                              int exitCode = 1);

namespace detail {

// Logs the broken invariant unless `reported` says it was logged before. Always false.
bool reportBrokenInvariant(const char* condition, const char* file, int line,
                           std::atomic<bool>& reported);
// Writes the broken invariant to stderr and the log, then aborts.
[[noreturn]] void stopAtBrokenInvariant(const char* condition, const char* file, int line);

}  // namespace detail
}  // namespace engine

// Tier (b), with the behaviour of either build spelled out, so that tests can reach both. Code
// uses ISLAND_INVARIANT, which is the one of the build. The condition is evaluated once.
#define ISLAND_INVARIANT_RELEASE(condition)                                                   \
  ([&]() -> bool {                                                                            \
    if (static_cast<bool>(condition)) [[likely]]                                              \
      return true;                                                                            \
    static std::atomic<bool> reported{false};                                                 \
    return ::engine::detail::reportBrokenInvariant(#condition, __FILE__, __LINE__, reported); \
  }())

#define ISLAND_INVARIANT_DEBUG(condition) \
  (static_cast<bool>(condition)           \
       ? true                             \
       : (::engine::detail::stopAtBrokenInvariant(#condition, __FILE__, __LINE__), false))

#ifdef NDEBUG
#define ISLAND_INVARIANT(condition) ISLAND_INVARIANT_RELEASE(condition)
#else
#define ISLAND_INVARIANT(condition) ISLAND_INVARIANT_DEBUG(condition)
#endif
