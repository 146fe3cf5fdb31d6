/*
 * Passes each call to the spdlog function of the same level: ready-made text goes as data, a
 * format string goes together with its arguments.
 */
#pragma once
// The game's log: plain lines and error lines, written through spdlog.
#include <spdlog/spdlog.h>

#include <string_view>

namespace engine::log {

// A lone literal picks this overload, and braces in it print as they are.
inline void info(std::string_view line) {
  spdlog::info("{}", line);
}
inline void warn(std::string_view line) {
  spdlog::warn("{}", line);
}
inline void error(std::string_view line) {
  spdlog::error("{}", line);
}

template <class... A>
void info(spdlog::format_string_t<A...> format, A&&... args) {
  spdlog::info(format, std::forward<A>(args)...);
}
template <class... A>
void warn(spdlog::format_string_t<A...> format, A&&... args) {
  spdlog::warn(format, std::forward<A>(args)...);
}
template <class... A>
void error(spdlog::format_string_t<A...> format, A&&... args) {
  spdlog::error(format, std::forward<A>(args)...);
}

}  // namespace engine::log
