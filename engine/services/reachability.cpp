/*
 * Answers by walking the interface folder on every call, stopping at the first interface that is
 * up and not loopback.
 */
#include "engine/services/reachability.hpp"

#include <fstream>
#include <string>
#include <system_error>

namespace engine {
namespace {

constexpr unsigned long kLoopbackFlag = 0x8;  // IFF_LOOPBACK in the interface's "flags" file

std::string firstWord(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string word;
  in >> word;
  return word;
}

bool isLoopback(const std::filesystem::path& interface) {
  if (interface.filename() == "lo") return true;
  const std::string flags = firstWord(interface / "flags");
  if (flags.empty()) return false;
  try {
    // Base 16 accepts the 0x prefix: "0x9" has bit 0x8 set and is loopback, "0x1003" does not.
    return (std::stoul(flags, nullptr, 16) & kLoopbackFlag) != 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

SystemReachability::SystemReachability(std::filesystem::path interfaces)
    : interfaces_(std::move(interfaces)) {}

bool SystemReachability::reachable() const {
  std::error_code error;
  // With the error code, a folder that cannot be opened yields no entries, so the answer is false.
  for (const auto& entry : std::filesystem::directory_iterator(interfaces_, error)) {
    const std::filesystem::path& interface = entry.path();
    if (firstWord(interface / "operstate") == "up" && !isLoopback(interface)) return true;
  }
  return false;
}

}  // namespace engine
