#pragma once
// A fresh data folder for a benchmark's app, removed when the guard goes. Declare it before the
// app, so that it goes after the app has made its last saves into it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class FreshDataFolder {
 public:
  explicit FreshDataFolder(const char* prefix = "island-bench") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~FreshDataFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  FreshDataFolder(const FreshDataFolder&) = delete;
  FreshDataFolder& operator=(const FreshDataFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
