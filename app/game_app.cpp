#include "app/game_app.hpp"

#include "engine/core/error_policy.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/background_save_writer.hpp"
#include "engine/storage/data_folder.hpp"
#include "game/core/save_data_managar.hpp"
#include "game/register_types.hpp"

namespace island {

namespace fs = std::filesystem;

namespace {

// The services read their identifiers from the data folder, so it is settled first.
AppSettings withDataFolder(AppSettings settings) {
  settings.dataDir = engine::resolveDataFolder(settings.dataDir);
  std::string error;
  if (!engine::ensureFolder(settings.dataDir, error)) {
    engine::log::error("The data folder {} cannot be made: {}", settings.dataDir.string(), error);
  }
  return settings;
}

}  // namespace

GameApp::GameApp(AppSettings settings)
    : settings_(withDataFolder(std::move(settings))),
      library_(types_),
      source_(library_, shippedNavMeshFolder(settings_.contentDir)),
      services_(settings_) {
  RegisterGameTypes(types_);
  // Saves are written beside the frame; the runtime says when they must be on disk.
  SaveDataManagar::UseDataPath(settings_.dataDir, std::make_unique<engine::BackgroundSaveWriter>());
  runtime_ = std::make_unique<engine::Runtime>(source_, services_.services());
  runtime_->random().seed(settings_.seed);
  runtime_->onPersist = [] { SaveDataManagar::Flush(); };
}

GameApp::~GameApp() {
  // The world's last saves and the analytics flush must happen while the services exist.
  runtime_.reset();
  SaveDataManagar::EndBackgroundWriting();
}

bool GameApp::loadContent() {
  const bool ok = library_.load(settings_.contentDir);
  for (const auto& problem : library_.problems()) engine::log::error("{}", problem.text());
  return ok;
}

void GameApp::useDevices(const ServiceDevices& devices) {
  if (!ISLAND_INVARIANT(runtime_->world() == nullptr && !runtime_->pendingWorld())) return;
  services_.useDevices(devices);
  runtime_->services() = services_.services();
}

void GameApp::start() {
  if (settings_.clearData) clearSavedData();
  runtime_->loadWorld(settings_.startWorld);
}

void GameApp::stop() {
  runtime_.reset();
}

fs::path GameApp::saveFolder() const {
  return fs::path(SaveDataManagar::SaveDataPath());
}

void GameApp::clearSavedData() {
  SaveDataManagar::Flush();  // or a save still waiting would bring its file back
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(saveFolder(), ec)) {
    if (entry.path().extension() == ".json") fs::remove(entry.path(), ec);
  }
  engine::log::info("Saved data cleared");
}

}  // namespace island
