#include "engine/storage/save_folder.hpp"

#include <unistd.h>

#include <system_error>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/storage/save_key.hpp"

namespace engine {

SaveFolder::SaveFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> SaveFolder::fileFor(std::string_view key) const {
  const auto name = saveFileNameFor(key);
  if (!name) return std::nullopt;
  return root_ / *name;
}

bool SaveFolder::ensureExists() const {
  std::string error;
  if (ensureFolder(root_, error)) return true;
  log::error("save folder: {}", error);
  return false;
}

std::optional<std::filesystem::path> SaveFolder::namedFile(std::string_view key) const {
  auto file = fileFor(key);
  if (!file) log::error("save key \"{}\" cannot name a file", key);
  return file;
}

std::optional<std::filesystem::path> SaveFolder::prepare(std::string_view key) const {
  auto file = namedFile(key);
  if (!file || !ensureExists()) return std::nullopt;
  return file;
}

bool SaveFolder::exists(std::string_view key) const {
  const auto file = prepare(key);
  std::error_code ignored;
  return file && std::filesystem::is_regular_file(*file, ignored);
}

std::optional<std::string> SaveFolder::read(std::string_view key) const {
  const auto file = prepare(key);
  if (!file) return std::nullopt;
  return readFile(*file);
}

std::optional<SaveFile> SaveFolder::file(std::string_view key) const {
  auto path = namedFile(key);
  if (!path) return std::nullopt;
  return SaveFile(*this, key, std::move(*path));
}

bool SaveFolder::write(std::string_view key, std::string_view text) const {
  const auto target = file(key);
  return target && target->write(text);
}

SaveFile::SaveFile(const SaveFolder& folder, std::string_view key, std::filesystem::path file)
    : folder_(&folder), key_(key), names_(std::move(file)) {}

bool SaveFile::write(std::string_view text) const {
  // The folder is made again only when it has gone: looking costs a stat, making it allocates.
  if (::access(folder_->root().c_str(), F_OK) != 0 && !folder_->ensureExists()) return false;
  std::string error;
  if (writeFileAtomically(names_, text, error, folder_->writeFault())) return true;
  log::error("save \"{}\" failed, the previous file is kept: {}", key_, error);
  return false;
}

void SaveFolder::remove(std::string_view key) const {
  const auto file = prepare(key);
  if (!file) return;
  std::error_code code;
  std::filesystem::remove(*file, code);
  if (code) log::error("cannot delete save \"{}\": {}", key, code.message());
}

void SaveFolder::setAside(std::string_view key) const {
  const auto file = prepare(key);
  if (!file) return;
  std::error_code code;
  std::filesystem::rename(*file, std::filesystem::path(*file) += ".corrupt", code);
  if (code) log::error("cannot set save \"{}\" aside: {}", key, code.message());
}

}  // namespace engine
