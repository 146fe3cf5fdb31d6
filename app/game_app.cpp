#include "app/game_app.hpp"

#include "engine/core/log.hpp"
#include "engine/services/service_settings.hpp"
#include "engine/storage/data_folder.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/register_types.hpp"

namespace island {

namespace fs = std::filesystem;

GameApp::GameApp(AppSettings settings)
    : settings_(std::move(settings)), library_(types_), source_(library_) {
  RegisterGameTypes(types_);
  settings_.dataDir = engine::resolveDataFolder(settings_.dataDir);
  std::string error;
  if (!engine::ensureFolder(settings_.dataDir, error)) {
    engine::log::error("The data folder {} cannot be made: {}", settings_.dataDir.string(), error);
  }
  SaveDataManagar::UseDataPath(settings_.dataDir);
  // Identifiers of the outside services live in the data folder, never in the program.
  const engine::ServiceSettings serviceSettings =
      engine::loadServiceSettings(engine::serviceSettingsFile(settings_.dataDir));
  ads_.setUnitId(serviceSettings.rewardedVideoUnitId);
  analytics_ = settings_.analytics;
  if (analytics_ == nullptr) {
    auto lines =
        std::make_unique<engine::JsonLinesAnalytics>(settings_.dataDir / "analytics.jsonl");
    lines->setDestination(serviceSettings.analyticsKey, serviceSettings.analyticsEndpoint);
    analytics_ = lines.get();
    ownedAnalytics_ = std::move(lines);
  }
  engine::Services services;
  services.analytics = analytics_;
  services.ads = &ads_;
  services.reachability = &reachability_;
  services.vibration = &vibration_;
  services.audio = &audio_;
  services.cacheFolder = settings_.dataDir / "cache";
  runtime_ = std::make_unique<engine::Runtime>(source_, services);
  runtime_->random().seed(settings_.seed);
}

GameApp::~GameApp() {
  // The world's last saves and the analytics flush must happen while the services exist.
  runtime_.reset();
}

bool GameApp::loadContent() {
  const bool ok = library_.load(settings_.contentDir);
  for (const auto& problem : library_.problems()) engine::log::error("{}", problem.text());
  return ok;
}

void GameApp::start() {
  if (settings_.clearData) clearSavedData();
  runtime_->loadWorld(settings_.startWorld);
}

fs::path GameApp::saveFolder() const {
  return fs::path(SaveDataManagar::SaveDataPath());
}

void GameApp::clearSavedData() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(saveFolder(), ec)) {
    if (entry.path().extension() == ".json") fs::remove(entry.path(), ec);
  }
  engine::log::info("Saved data cleared");
}

}  // namespace island
