#pragma once
// Whole-file writes that never leave a half-written file behind, and whole-file reads.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Test hook: the write fails once this many bytes have reached the disk.
struct WriteFault {
  std::size_t failAfterBytes = 0;
};

// Writes `text` to "<target>.tmp", syncs it and renames it over `target`. On failure the
// temporary file is removed, the old target is left as it was, and `error` says why.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                         std::string& error, const WriteFault* fault = nullptr);

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> readFile(const std::filesystem::path& path);

}  // namespace engine
