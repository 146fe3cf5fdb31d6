#pragma once
// The per-user folder the game keeps its files in.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The variables the folder is derived from, read once so that resolving stays a pure function.
struct DataFolderEnvironment {
  std::string xdgDataHome;
  std::string home;

  static DataFolderEnvironment current();
};

// The override when it is not empty (the app's --data-dir), else $XDG_DATA_HOME/island, else
// $HOME/.local/share/island; "island" in the working folder when neither variable is usable.
// A relative $XDG_DATA_HOME is ignored, as XDG asks.
std::filesystem::path resolveDataFolder(
    const std::filesystem::path& overridePath = {},
    const DataFolderEnvironment& environment = DataFolderEnvironment::current());

// Creates the folder with missing parents; false with `error` filled when that fails.
bool ensureFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace engine
