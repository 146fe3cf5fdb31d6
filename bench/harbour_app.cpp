/*
 * Construction does all the work in a fixed order: load the content, let the caller write its
 * saves, start the app, then run the opening, so a failed load returns before any save is written.
 */
#include "harbour_app.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kOpeningFrames = 150;  // the harbour opens and the hero appears

island::AppSettings openWorldSettings(const std::filesystem::path& dataFolder) {
  island::AppSettings settings;
  settings.contentDir = ISLAND_CONTENT_DIR;
  settings.dataDir = dataFolder;
  settings.startWorld = "Island";
  return settings;
}

}  // namespace

HarbourApp::HarbourApp(const char* dataFolderPrefix, const SaveWriting& writeSaves)
    : dataFolder_(dataFolderPrefix), app_(openWorldSettings(dataFolder_.path())) {
  if (!app_.loadContent()) return;
  if (writeSaves) writeSaves(app_, engine::SaveFolder(app_.saveFolder()));
  app_.start();
  // 150 steps of 1/60 s make 2.5 seconds of game time.
  app_.runFrames(kOpeningFrames, kFrame);
  started_ = true;
}
