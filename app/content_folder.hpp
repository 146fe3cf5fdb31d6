#pragma once
// Where the game's content is when --content does not say. Looked up at run time from the
// executable's own path, so that an installed game and a checkout moved as a whole both run:
//   1. beside the install prefix: <prefix>/bin/island reads <prefix>/share/island/content;
//   2. the checkout it was built from, by the path from the build's executable folder to the
//      checkout's content (relative, so it moves with them);
//   3. a content folder in the executable's folder or any folder above it (a checkout whose
//      build lives inside it, wherever the build put the executable).
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace island {

// The folders tried, in order, for an executable at `executable` (an absolute path) that was
// built with its checkout's content at `contentFromExecutable` relative to its own folder.
std::vector<std::filesystem::path> contentFolderCandidates(
    const std::filesystem::path& executable, const std::filesystem::path& contentFromExecutable);

// The first candidate that `isContentFolder` accepts.
std::optional<std::filesystem::path> findContentFolder(
    const std::filesystem::path& executable, const std::filesystem::path& contentFromExecutable,
    const std::function<bool(const std::filesystem::path&)>& isContentFolder);

// Whether `folder` looks like content: it holds a worlds/ folder.
bool looksLikeContent(const std::filesystem::path& folder);

// The content folder of the running program (`argv0` when the system cannot say where it is).
// Start-up fails, saying to give --content, when no candidate holds content.
std::filesystem::path locateContentFolder(const char* argv0);

}  // namespace island
