/*
 * Finds the folder for saved files by trying an override, then two environment variables, then a
 * relative path, and creates it on request without throwing.
 */
#include "engine/storage/data_folder.hpp"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

// An unset variable and one set to nothing both come back as "", so callers have one case to test.
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

DataFolderEnvironment DataFolderEnvironment::current() {
  return {variable("XDG_DATA_HOME"), variable("HOME")};
}

std::filesystem::path resolveDataFolder(const std::filesystem::path& overridePath,
                                        const DataFolderEnvironment& environment) {
  if (!overridePath.empty()) return overridePath;
  const std::filesystem::path xdgDataHome(environment.xdgDataHome);
  // An empty path is not absolute, so an unset variable falls through to HOME here too.
  if (xdgDataHome.is_absolute()) return xdgDataHome / "island";
  if (!environment.home.empty()) {
    return std::filesystem::path(environment.home) / ".local" / "share" / "island";
  }
  return "island";
}

bool ensureFolder(const std::filesystem::path& folder, std::string& error) {
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  // The code is tested, not the return value, because create_directories also returns false when
  // the folder already exists.
  if (code) {
    error = "cannot create folder " + folder.string() + ": " + code.message();
    return false;
  }
  return true;
}

}  // namespace engine
