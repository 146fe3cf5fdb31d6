#pragma once
// One file per save key in one folder. Every call creates the folder first, so deleting it
// while the game runs costs nothing but the saves it held. Failures are logged; none throws.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/atomic_file.hpp"
#include "engine/storage/write_failure_log.hpp"

namespace engine {

class SaveFile;

// Test hook: no save file can be read, as with one the game may not read; with `cannotSetAside`
// none can be set aside either, as in a folder the game may not change.
struct ReadFault {
  bool cannotSetAside = false;
};

// What stands where a key's file belongs.
enum class SaveEntry { none, file, other };

class SaveFolder {
 public:
  // Quarantined copies kept per key; a newer one makes the oldest go.
  static constexpr std::size_t kAsideKept = 3;

  explicit SaveFolder(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // The key's file; nothing for a refused key (see save_key.hpp).
  std::optional<std::filesystem::path> fileFor(std::string_view key) const;
  // The key's file, for writing again and again; nothing (logged) for a refused key.
  std::optional<SaveFile> file(std::string_view key) const;

  bool exists(std::string_view key) const;  // as a file
  SaveEntry entry(std::string_view key) const;
  std::optional<std::string> read(std::string_view key) const;
  // Replaces the file whole or not at all.
  bool write(std::string_view key, std::string_view text) const;
  void remove(std::string_view key) const;
  // Quarantine. Moves whatever stands at the key's file (a damaged file, a folder) aside as
  // "<file>.corrupt-<n>", n one above the highest in use, so that no copy replaces another, and
  // keeps the newest kAsideKept copies of the key. The name given to it, or nothing with `error`
  // filled when it cannot be moved.
  std::optional<std::string> setAside(std::string_view key, std::string& error) const;
  // As above, logging why it fails.
  std::optional<std::string> setAside(std::string_view key) const;
  // Quarantines `text`, the file's content as it was, as a copy of its own under the next name.
  std::optional<std::string> keepAside(std::string_view key, std::string_view text,
                                       std::string& error) const;

  // Removes the temporary files of writes that never finished (the game was killed during
  // them). Only for a folder that no writer of this run writes into yet.
  void removeUnfinishedWrites() const;

  // Test hooks: every later write fails after this many bytes; every later read fails.
  void setWriteFault(std::optional<WriteFault> fault) { writeFault_ = fault; }
  const WriteFault* writeFault() const { return writeFault_ ? &*writeFault_ : nullptr; }
  void setReadFault(std::optional<ReadFault> fault) { readFault_ = fault; }

  // Creates the folder with missing parents; logs and answers false when it cannot.
  bool ensureExists() const;

 private:
  // The key's file; logs why when there is none.
  std::optional<std::filesystem::path> namedFile(std::string_view key) const;
  // The key's file once the folder exists; logs why when there is none.
  std::optional<std::filesystem::path> prepare(std::string_view key) const;
  // One above the highest quarantine name of `file` in use.
  std::filesystem::path nextAsideName(const std::filesystem::path& file) const;
  // Removes the oldest quarantined copies of `file` beyond kAsideKept.
  void keepNewestAside(const std::filesystem::path& file) const;

  std::filesystem::path root_;
  std::optional<WriteFault> writeFault_;
  std::optional<ReadFault> readFault_;
};

// One key's file with its names worked out: writing it allocates nothing unless it fails. It
// writes through its folder, which must outlive it. Its failures are logged as
// write_failure_log.hpp says, so one thread at a time writes it.
class SaveFile {
 public:
  const std::string& key() const { return key_; }
  // As SaveFolder::write.
  bool write(std::string_view text) const;
  // No write of this file comes for now (its writer or store goes): failures not told yet are.
  void closeFailures() const { failures_.close(key_); }

 private:
  friend class SaveFolder;
  SaveFile(const SaveFolder& folder, std::string_view key, std::filesystem::path file);

  bool writeOnce(std::string_view text, std::string& error) const;

  const SaveFolder* folder_;
  std::string key_;
  AtomicFileNames names_;
  mutable WriteFailureLog failures_;  // the writing thread's
};

}  // namespace engine
