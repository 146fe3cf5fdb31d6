// The app hands its worlds one set of services: the headless stand-ins, or the devices a front
// end brought, which is what the sound sources and the rest of the game then reach.
#include "app/game_app.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>
#include <tuple>

#include "../engine/storage/temp_folder.hpp"
#include "../engine/support/log_capture.hpp"
#include "engine/audio/silent_audio_device.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/background_save_writer.hpp"
#include "game/core/save_data_managar.hpp"

namespace island {
namespace {

using engine::test_support::LogCapture;
using engine::test_support::TempFolder;

// A world whose music starts as soon as it does.
class GameAppTest : public ::testing::Test {
 protected:
  GameAppTest() {
    std::filesystem::create_directories(root.path() / "content/worlds");
    std::ofstream(root.path() / "content/worlds/W.json") << R"({"name": "W", "entities": [
      {"name": "Music", "components": [{"type": "engine::AudioSource",
        "fields": {"clip": "waves", "loop": true, "playOnEnable": true}}]}]})";
  }

  std::unique_ptr<GameApp> makeApp() {
    AppSettings settings;
    settings.contentDir = root.path() / "content";
    settings.dataDir = root.path() / "data";
    settings.startWorld = "W";
    settings.analytics = &analytics;
    auto app = std::make_unique<GameApp>(settings);
    EXPECT_TRUE(app->loadContent());
    return app;
  }

  TempFolder root;
  LogCapture log;
  engine::MemoryAnalytics analytics;
  // A front end's devices, outliving the app as the desktop runner keeps them.
  engine::SilentAudioDevice speakers;
  engine::FakeAds panel;
  engine::RecordingVibration pad;
};

TEST_F(GameAppTest, HeadlessWorldsPlayThroughTheAppsSilentDeviceAndOnlyCountVibrations) {
  auto app = makeApp();
  app->start();
  app->frame(1.0f / 60.0f);

  ASSERT_EQ(app->services().silentAudio().sounds().size(), 1u);
  EXPECT_EQ(app->services().silentAudio().sounds()[0].clip, "waves");
  EXPECT_EQ(app->runtime().services().vibration, &app->services().countingVibration());
  EXPECT_EQ(app->runtime().services().ads, &app->services().fakeAds());
}

TEST_F(GameAppTest, WithAFrontEndsDevicesWorldsUseThemInsteadOfTheStandIns) {
  auto app = makeApp();
  app->useDevices({.audio = &speakers, .ads = &panel, .vibration = &pad});
  app->start();
  app->frame(1.0f / 60.0f);

  ASSERT_EQ(speakers.sounds().size(), 1u);
  EXPECT_EQ(speakers.sounds()[0].clip, "waves");
  EXPECT_TRUE(app->services().silentAudio().sounds().empty());
  EXPECT_EQ(app->runtime().services().vibration, &pad);
  EXPECT_EQ(app->runtime().services().ads, &panel);
  EXPECT_EQ(app->runtime().services().analytics, &app->services().analytics());
}

TEST_F(GameAppTest, DevicesOfferedOnceAWorldRunsAreABrokenInvariant) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto app = makeApp();
  app->start();
  app->frame(1.0f / 60.0f);
#ifdef NDEBUG
  app->useDevices({.audio = &speakers, .ads = &panel, .vibration = &pad});
  EXPECT_EQ(app->runtime().services().audio, &app->services().silentAudio())
      << "the running world keeps the device it started with";
  EXPECT_NE(log.text().find("broken invariant"), std::string::npos) << log.text();
#else
  EXPECT_DEATH(app->useDevices({.audio = &speakers, .ads = &panel, .vibration = &pad}),
               "broken invariant");
#endif
}

struct Probe {
  int value = 0;

  static constexpr auto fields() { return std::tuple{engine::field("value", &Probe::value)}; }
};

// Saves reach the disk beside the frame, but all of them are there once the app is paused, loses
// focus, loads a world or ends: after each of these the system may kill the game.
TEST_F(GameAppTest, SavesAreOnDiskOnceTheAppPausesLosesFocusLoadsAWorldOrEnds) {
  using Moment = std::function<void(std::unique_ptr<GameApp>&)>;
  const struct {
    const char* name;
    Moment moment;
  } cases[] = {
      {"pause", [](auto& app) { app->runtime().appPause(true); }},
      {"focus loss", [](auto& app) { app->runtime().appFocus(false); }},
      {"world load",
       [](auto& app) {
         app->runtime().loadWorld("W");
         app->frame(1.0f / 60.0f);
       }},
      {"end", [](auto& app) { app.reset(); }},
  };
  int value = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto app = makeApp();
    app->start();
    app->frame(1.0f / 60.0f);
    // A disk slow enough that no write lands by chance before the moment comes.
    SaveDataManagar::UseDataPath(app->settings().dataDir,
                                 std::make_unique<engine::BackgroundSaveWriter>(
                                     [](const engine::SaveFile& file, std::string_view text) {
                                       std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                       return file.write(text);
                                     }));
    ASSERT_TRUE(SaveDataManagar::Save("Probe", Probe{++value}));
    c.moment(app);
    EXPECT_EQ(engine::readFile(root.path() / "data/SaveData/Probe.json"),
              "{\"value\":" + std::to_string(value) + "}");
  }
}

}  // namespace
}  // namespace island
