#pragma once
// One file per save key in one folder. Every call creates the folder first, so deleting it
// while the game runs costs nothing but the saves it held. Failures are logged; none throws.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/atomic_file.hpp"

namespace engine {

class SaveFile;

class SaveFolder {
 public:
  explicit SaveFolder(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // The key's file; nothing for a refused key (see save_key.hpp).
  std::optional<std::filesystem::path> fileFor(std::string_view key) const;
  // The key's file, for writing again and again; nothing (logged) for a refused key.
  std::optional<SaveFile> file(std::string_view key) const;

  bool exists(std::string_view key) const;
  std::optional<std::string> read(std::string_view key) const;
  // Replaces the file whole or not at all.
  bool write(std::string_view key, std::string_view text) const;
  void remove(std::string_view key) const;
  // Keeps a damaged file for inspection as "<file>.corrupt", replacing an older one.
  void setAside(std::string_view key) const;

  // Test hook: every later write fails after this many bytes.
  void setWriteFault(std::optional<WriteFault> fault) { writeFault_ = fault; }
  const WriteFault* writeFault() const { return writeFault_ ? &*writeFault_ : nullptr; }

  // Creates the folder with missing parents; logs and answers false when it cannot.
  bool ensureExists() const;

 private:
  // The key's file; logs why when there is none.
  std::optional<std::filesystem::path> namedFile(std::string_view key) const;
  // The key's file once the folder exists; logs why when there is none.
  std::optional<std::filesystem::path> prepare(std::string_view key) const;

  std::filesystem::path root_;
  std::optional<WriteFault> writeFault_;
};

// One key's file with its names worked out: writing it allocates nothing unless it fails. It
// writes through its folder, which must outlive it.
class SaveFile {
 public:
  const std::string& key() const { return key_; }
  // As SaveFolder::write.
  bool write(std::string_view text) const;

 private:
  friend class SaveFolder;
  SaveFile(const SaveFolder& folder, std::string_view key, std::filesystem::path file);

  const SaveFolder* folder_;
  std::string key_;
  AtomicFileNames names_;
};

}  // namespace engine
