/*
 * Replaces a file by filling a temporary one beside it, syncing and closing that, and renaming it
 * over the target. Each of these steps must succeed before the next starts, and two guards clean
 * up on an early return: one closes the descriptor, the other deletes the temporary file. The
 * temporary name is fixed per target, so two writes of one target must not overlap.
 */
#include "engine/storage/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~FileDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return descriptor_; }
  bool valid() const { return descriptor_ >= 0; }

  // Closing reports late write errors of some file systems, so its result counts.
  bool close() {
    const int descriptor = descriptor_;
    // Cleared even if closing fails, so the destructor cannot close a number that may already
    // belong to another file.
    descriptor_ = -1;
    return ::close(descriptor) == 0;
  }

 private:
  int descriptor_;
};

// Removes the temporary file unless the rename took it over.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::filesystem::path& path) : path_(path) {}
  ~TemporaryFile() {
    if (!committed_) {
      std::error_code ignored;
      std::filesystem::remove(path_, ignored);
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void commit() { committed_ = true; }

 private:
  // A reference, so the path must outlive this guard; the AtomicFileNames passed to the write
  // does.
  const std::filesystem::path& path_;
  bool committed_ = false;
};

std::string describe(std::string_view action, const std::filesystem::path& path, int code) {
  std::string text(action);
  text += ' ';
  text += path.string();
  text += ": ";
  text += std::strerror(code);
  return text;
}

bool writeAll(int descriptor, std::string_view text, const WriteFault* fault) {
  std::size_t limit = text.size();
  // With 10 bytes of text and failAfterBytes 4, four bytes are written and the call fails; with 10
  // or more, the fault has no effect.
  if (fault != nullptr && fault->failAfterBytes < limit) limit = fault->failAfterBytes;
  std::size_t done = 0;
  while (done < limit) {
    const ssize_t written = ::write(descriptor, text.data() + done, limit - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take fewer bytes than asked, so the loop continues from where it stopped.
    done += static_cast<std::size_t>(written);
  }
  if (done < text.size()) {
    // No system call failed here, so errno is set for the caller's message.
    errno = EIO;
    return false;
  }
  return true;
}

// Makes the rename itself durable. The target is already replaced by then, so a failure here
// changes nothing the caller could act on.
void syncFolder(const std::filesystem::path& folder) {
  FileDescriptor directory(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.valid()) ::fsync(directory.get());
}

}  // namespace

// The parameter is moved from first, so the other names derive from the target member, which must
// stay declared before them. A bare "a.json" gives "a.json.tmp" and an empty folder, which
// syncFolder opens as ".".
AtomicFileNames::AtomicFileNames(std::filesystem::path file)
    : target(std::move(file)),
      temporary(std::filesystem::path(target) += ".tmp"),
      folder(target.parent_path()) {}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                         std::string& error, const WriteFault* fault) {
  return writeFileAtomically(AtomicFileNames(target), text, error, fault);
}

bool writeFileAtomically(const AtomicFileNames& names, std::string_view text, std::string& error,
                         const WriteFault* fault) {
  const std::filesystem::path& target = names.target;
  TemporaryFile temporary(names.temporary);
  FileDescriptor file(
      ::open(temporary.path().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!file.valid()) {
    error = describe("cannot create", temporary.path(), errno);
    return false;
  }
  if (!writeAll(file.get(), text, fault)) {
    error = describe("cannot write", temporary.path(), errno);
    return false;
  }
  // Must come before the rename, or a crash could leave the target's name on content that never
  // reached the disk.
  if (::fsync(file.get()) != 0) {
    error = describe("cannot sync", temporary.path(), errno);
    return false;
  }
  if (!file.close()) {
    error = describe("cannot close", temporary.path(), errno);
    return false;
  }
  if (::rename(temporary.path().c_str(), target.c_str()) != 0) {
    error = describe("cannot replace", target, errno);
    return false;
  }
  temporary.commit();
  syncFolder(names.folder);
  return true;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return std::nullopt;
  std::string text;
  char buffer[8192];
  while (true) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    // End of file; an empty file thus gives an empty string, not nullopt.
    if (count == 0) return text;
    text.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace engine
