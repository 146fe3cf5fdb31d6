/*
 * Finds the content folder by listing candidate paths from the executable's place and taking the
 * first one that passes a test. Listing works on path text alone and the test is passed in, so
 * both can be tried without real folders.
 */
#include "app/content_folder.hpp"

#include <string>
#include <system_error>

#include "engine/core/error_policy.hpp"

namespace island {

namespace fs = std::filesystem;

std::vector<fs::path> contentFolderCandidates(const fs::path& executable,
                                              const fs::path& contentFromExecutable) {
  const fs::path folder = executable.parent_path();
  std::vector<fs::path> candidates;
  candidates.push_back((folder.parent_path() / "share/island/content").lexically_normal());
  if (!contentFromExecutable.empty()) {
    candidates.push_back((folder / contentFromExecutable).lexically_normal());
  }
  // For /work/build/bin/island this adds /work/build/bin/content, /work/build/content,
  // /work/content and /content. The root is its own parent, which ends the loop after the root has
  // been tried.
  for (fs::path at = folder;; at = at.parent_path()) {
    candidates.push_back((at / "content").lexically_normal());
    if (at == at.parent_path() || at.empty()) break;
  }
  return candidates;
}

std::optional<fs::path> findContentFolder(
    const fs::path& executable, const fs::path& contentFromExecutable,
    const std::function<bool(const fs::path&)>& isContentFolder) {
  for (const fs::path& candidate : contentFolderCandidates(executable, contentFromExecutable)) {
    if (isContentFolder(candidate)) return candidate;
  }
  return std::nullopt;
}

bool looksLikeContent(const fs::path& folder) {
  std::error_code ec;
  // With the error code, a missing or unreadable folder answers false instead of throwing.
  return fs::is_directory(folder / "worlds", ec);
}

fs::path locateContentFolder(const char* argv0) {
  std::error_code ec;
  fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  // Reached where /proc/self/exe cannot be read; a relative argv0 is then resolved against the
  // current folder.
  if (ec && argv0 != nullptr) executable = fs::absolute(argv0, ec);
#ifdef ISLAND_CONTENT_FROM_EXECUTABLE
  const fs::path fromExecutable = ISLAND_CONTENT_FROM_EXECUTABLE;
#else
  const fs::path fromExecutable;
#endif
  if (auto found = findContentFolder(executable, fromExecutable, looksLikeContent)) return *found;
  engine::failStartup("no content folder was found beside " + executable.string(),
                      "give --content the game's content folder", 2);
}

}  // namespace island
