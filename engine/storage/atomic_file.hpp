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

// The names an atomic write of `target` uses, worked out once for files written again and again.
struct AtomicFileNames {
  explicit AtomicFileNames(std::filesystem::path target);

  std::filesystem::path target;
  std::filesystem::path temporary;  // "<target>.tmp"
  std::filesystem::path folder;     // synced after the rename
};

// Writes `text` to "<target>.tmp", syncs it and renames it over `target`. On failure the
// temporary file is removed, the old target is left as it was, and `error` says why. Allocates
// nothing unless it fails.
bool writeFileAtomically(const AtomicFileNames& names, std::string_view text, std::string& error,
                         const WriteFault* fault = nullptr);
bool writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                         std::string& error, const WriteFault* fault = nullptr);

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> readFile(const std::filesystem::path& path);

}  // namespace engine
