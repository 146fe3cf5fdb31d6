/*
 * Keeps the text of each save key in a file of its own under one root folder, and moves damaged
 * content aside under numbered names. Reading, deleting and quarantining pass through prepare,
 * which first turns the key into a path and then makes sure the folder exists. Writing goes
 * through a SaveFile instead, which carries its file names and its failure log and asks the folder
 * for the root and the write fault at each write. Quarantine keeps no counter in memory: numbers
 * and ages are read back from the file names each time.
 */
#include "engine/storage/save_folder.hpp"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/storage/data_folder.hpp"
#include "engine/storage/save_key.hpp"

namespace engine {

namespace {

constexpr std::string_view kAsideMark = ".corrupt";

struct AsideCopy {
  std::uint64_t number;  // 0 for an older build's single "<file>.corrupt"
  std::filesystem::path path;
};

// Calls `visit` for each entry of `folder`; a folder that cannot be listed has none.
template <class Visit>
void forEachEntry(const std::filesystem::path& folder, Visit visit) {
  std::error_code code;
  std::filesystem::directory_iterator entries(folder, code);
  // A failed open or step sets the code and ends the loop, so a listing that breaks midway yields
  // the entries visited so far.
  for (; !code && entries != std::filesystem::directory_iterator(); entries.increment(code)) {
    visit(*entries);
  }
}

// The quarantined copies of the file named `fileName` in `folder`, oldest first.
std::vector<AsideCopy> asideCopiesOf(const std::filesystem::path& folder,
                                     const std::string& fileName) {
  std::vector<AsideCopy> copies;
  // Escaped keys contain no ".", so this prefix cannot match the copies of another key. For "a" it
  // is "a.json.corrupt".
  const std::string prefix = fileName + std::string(kAsideMark);
  forEachEntry(folder, [&](const std::filesystem::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) return;
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    std::uint64_t number = 0;
    if (!rest.empty()) {
      // What follows the mark must be "-" and at least one digit: "-12" gives 12, while "-" and
      // "12" are skipped.
      if (rest.size() < 2 || rest.front() != '-') return;
      const char* const end = rest.data() + rest.size();
      const auto [stop, failure] = std::from_chars(rest.data() + 1, end, number);
      // Trailing characters, as in "-3x", and numbers too large for 64 bits are skipped. So is
      // "-0", since 0 stands for the copy without a number.
      if (failure != std::errc() || stop != end || number == 0) return;
    }
    copies.push_back({number, entry.path()});
  });
  // Directory order is unspecified, and both callers rely on this order: one takes the last copy
  // as the highest, the other removes from the front.
  std::sort(copies.begin(), copies.end(),
            [](const AsideCopy& a, const AsideCopy& b) { return a.number < b.number; });
  return copies;
}

}  // namespace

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
  // The key is checked first, so a refused key never causes the folder to be created.
  if (!file || !ensureExists()) return std::nullopt;
  return file;
}

bool SaveFolder::exists(std::string_view key) const {
  return entry(key) == SaveEntry::file;
}

SaveEntry SaveFolder::entry(std::string_view key) const {
  const auto file = prepare(key);
  if (!file) return SaveEntry::none;
  std::error_code ignored;
  // The status follows symbolic links, so a link to a regular file counts as a file and a dangling
  // link as nothing.
  const auto status = std::filesystem::status(*file, ignored);
  if (!std::filesystem::exists(status)) return SaveEntry::none;
  return std::filesystem::is_regular_file(status) ? SaveEntry::file : SaveEntry::other;
}

std::optional<std::string> SaveFolder::read(std::string_view key) const {
  const auto file = prepare(key);
  if (!file || readFault_) return std::nullopt;
  return readFile(*file);
}

std::optional<SaveFile> SaveFolder::file(std::string_view key) const {
  // Uses namedFile rather than prepare, so getting the handle does not touch the disk; the folder
  // is made when the first write finds it gone.
  auto path = namedFile(key);
  if (!path) return std::nullopt;
  return SaveFile(*this, key, std::move(*path));
}

bool SaveFolder::write(std::string_view key, std::string_view text) const {
  // The SaveFile lives for this call only and its failure log starts empty, so each failed write
  // here is logged. Counting repeated failures needs a SaveFile that is kept, as file() hands out.
  const auto target = file(key);
  return target && target->write(text);
}

SaveFile::SaveFile(const SaveFolder& folder, std::string_view key, std::filesystem::path file)
    : folder_(&folder), key_(key), names_(std::move(file)) {}

bool SaveFile::write(std::string_view text) const {
  // Stays empty on success, which is why passing it costs no allocation.
  std::string error;
  if (writeOnce(text, error)) {
    failures_.succeeded(key_);
    return true;
  }
  failures_.failed(key_, error);
  return false;
}

bool SaveFile::writeOnce(std::string_view text, std::string& error) const {
  // The folder is made again only when it has gone: looking costs a stat, making it allocates.
  if (::access(folder_->root().c_str(), F_OK) != 0 && !ensureFolder(folder_->root(), error)) {
    return false;
  }
  // The fault is fetched from the folder on each write, so setting or clearing it also affects
  // SaveFile objects already handed out.
  return writeFileAtomically(names_, text, error, folder_->writeFault());
}

void SaveFolder::remove(std::string_view key) const {
  const auto file = prepare(key);
  if (!file) return;
  std::error_code code;
  std::filesystem::remove(*file, code);
  // Removing a file that is not there sets no error, so deleting an absent save is silent.
  if (code) log::error("cannot delete save \"{}\": {}", key, code.message());
}

std::filesystem::path SaveFolder::nextAsideName(const std::filesystem::path& file) const {
  const std::string fileName = file.filename().string();
  const auto copies = asideCopiesOf(root_, fileName);
  // Gaps are not filled: with copies 2 and 5 the next is 6. Reusing 3 would make the newest copy
  // look older than 5, and keepNewestAside would drop it too early.
  const std::uint64_t number = copies.empty() ? 1 : copies.back().number + 1;
  return root_ / (fileName + std::string(kAsideMark) + "-" + std::to_string(number));
}

void SaveFolder::keepNewestAside(const std::filesystem::path& file) const {
  const auto copies = asideCopiesOf(root_, file.filename().string());
  // The sum avoids an unsigned subtraction that would wrap with fewer than kAsideKept copies. With
  // five copies and three kept, indexes 0 and 1 go; with two, none does.
  for (std::size_t i = 0; i + kAsideKept < copies.size(); ++i) {
    std::error_code ignored;
    // A quarantined entry can be a folder with content, which plain remove would refuse.
    std::filesystem::remove_all(copies[i].path, ignored);
  }
}

std::optional<std::string> SaveFolder::setAside(std::string_view key, std::string& error) const {
  const auto file = prepare(key);
  if (!file) {
    error = "no file for this key";
    return std::nullopt;
  }
  if (readFault_ && readFault_->cannotSetAside) {
    error = std::make_error_code(std::errc::operation_not_permitted).message();
    return std::nullopt;
  }
  const std::filesystem::path aside = nextAsideName(*file);
  std::error_code code;
  std::filesystem::rename(*file, aside, code);
  if (code) {
    error = code.message();
    return std::nullopt;
  }
  // Old copies are dropped only after the rename has worked, so a failed attempt costs none of
  // them. The original path is passed because the copies are found by its name.
  keepNewestAside(*file);
  return aside.filename().string();
}

std::optional<std::string> SaveFolder::setAside(std::string_view key) const {
  std::string error;
  auto name = setAside(key, error);
  if (!name) log::error("cannot set save \"{}\" aside: {}", key, error);
  return name;
}

std::optional<std::string> SaveFolder::keepAside(std::string_view key, std::string_view text,
                                                 std::string& error) const {
  const auto file = prepare(key);
  if (!file) {
    error = "no file for this key";
    return std::nullopt;
  }
  // The key's own file is neither read nor moved here; only the text given is written, under the
  // next free number.
  const std::filesystem::path aside = nextAsideName(*file);
  if (!writeFileAtomically(aside, text, error, writeFault())) return std::nullopt;
  keepNewestAside(*file);
  return aside.filename().string();
}

void SaveFolder::removeUnfinishedWrites() const {
  forEachEntry(root_, [](const std::filesystem::directory_entry& entry) {
    // Key files hold no "." but in ".json", so whatever ends in ".tmp" is a temporary file.
    const std::string name = entry.path().filename().string();
    std::error_code ignored;
    // The suffix test comes first, so the type is looked up only for matching names. Folders
    // ending in ".tmp" stay.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0 &&
        entry.is_regular_file(ignored)) {
      std::filesystem::remove(entry.path(), ignored);
    }
  });
}

}  // namespace engine
