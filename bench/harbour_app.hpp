#pragma once
// The open world's app for a benchmark: a fresh data folder, the content loaded, and the first
// frames run so that the harbour has opened and the hero stands at its spawn point.
#include <functional>

#include "app/game_app.hpp"
#include "engine/storage/save_folder.hpp"
#include "fresh_data_folder.hpp"

class HarbourApp {
 public:
  // Writes the records the world starts from into the fresh save folder, with the content loaded
  // (so that records can be made from its configuration) and before the world is built, as a
  // player's earlier runs would have left them.
  using SaveWriting = std::function<void(island::GameApp&, const engine::SaveFolder&)>;

  explicit HarbourApp(const char* dataFolderPrefix, const SaveWriting& writeSaves = {});
  HarbourApp(const HarbourApp&) = delete;
  HarbourApp& operator=(const HarbourApp&) = delete;

  // False when the content does not load; the app has then not started.
  bool started() const { return started_; }
  island::GameApp& app() { return app_; }

 private:
  // Before the app, so that it goes after the app's last saves into it.
  FreshDataFolder dataFolder_;
  island::GameApp app_;
  bool started_ = false;
};
