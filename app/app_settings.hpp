#pragma once
// What a run of the game is started with: from the command line, a scenario or a test.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
class AnalyticsService;
}

namespace island {

struct AppSettings {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;  // empty: the per-user data folder
  std::string startWorld = "Start";
  bool clearData = false;
  std::uint32_t seed = 1;  // of the game's random source, so runs repeat
  // Tests pass a memory sink; otherwise analytics go to a JSON-lines file in the data folder.
  engine::AnalyticsService* analytics = nullptr;
};

}  // namespace island
