// The one place that chooses the game's outside services: stand-ins in headless runs, a front
// end's devices where it brings them, and identifiers from the data folder that reach the
// services but never the log.
#include "app/app_services.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../engine/storage/temp_folder.hpp"
#include "../engine/support/log_capture.hpp"

namespace island {
namespace {

using engine::test_support::LogCapture;
using engine::test_support::TempFolder;

// Gives each test its own data folder and log capture, so files and log text from one test cannot
// reach another.
class AppServicesTest : public ::testing::Test {
 protected:
  AppSettings settings() const {
    AppSettings settings;
    settings.dataDir = data.path();
    return settings;
  }

  TempFolder data;
  LogCapture log;
};

// One front end: which of the three devices it brings. The name becomes the suffix of the test's
// name.
struct DeviceCase {
  const char* name;
  bool audio;
  bool ads;
  bool vibration;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const DeviceCase& c, std::ostream* out) {
  *out << c.name;
}

// The tests name Service explicitly so that both pointers convert to the same interface type
// before they are compared.
template <class Service>
const Service* either(bool given, const Service* device, const Service* standIn) {
  return given ? device : standIn;
}

class DeviceChoiceTest : public AppServicesTest,
                         public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceChoiceTest, EachGivenDeviceTakesItsStandInsPlaceAndTheOtherRoutesStay) {
  const DeviceCase& c = GetParam();
  // Declared before the services, so the devices outlive the object that holds pointers to them.
  engine::SilentAudioDevice speakers;
  engine::FakeAds panel;
  engine::RecordingVibration pad;
  AppServices services(settings());
  // A null pointer stands for a device the front end does not bring; that route must keep its
  // headless service.
  services.useDevices({.audio = c.audio ? &speakers : nullptr,
                       .ads = c.ads ? &panel : nullptr,
                       .vibration = c.vibration ? &pad : nullptr});

  const engine::Services s = services.services();
  // Addresses are compared, so the route must lead to this very object and not to another of the
  // same type.
  EXPECT_EQ(s.audio, either<engine::AudioDevice>(c.audio, &speakers, &services.silentAudio()));
  EXPECT_EQ(s.ads, either<engine::AdsService>(c.ads, &panel, &services.fakeAds()));
  EXPECT_EQ(s.vibration,
            either<engine::VibrationService>(c.vibration, &pad, &services.countingVibration()));
  // Whatever the front end brings, these have one route each.
  EXPECT_EQ(s.analytics, &services.analytics());
  // The cast gives null for any other implementation, so this checks the concrete type behind the
  // interface.
  EXPECT_NE(dynamic_cast<engine::SystemReachability*>(s.reachability), nullptr);
  EXPECT_EQ(s.cacheFolder, data.path() / "cache");
}

// Covers no device, all three, and a mix in which vibration alone keeps its headless service.
INSTANTIATE_TEST_SUITE_P(Runs, DeviceChoiceTest,
                         ::testing::Values(DeviceCase{"Headless", false, false, false},
                                           DeviceCase{"DesktopWithAPad", true, true, true},
                                           DeviceCase{"DesktopWithoutAPad", true, true, false}),
                         [](const ::testing::TestParamInfo<DeviceCase>& info) {
                           return info.param.name;
                         });

constexpr const char* kUnitId = "unit-40c7e1";
constexpr const char* kKey = "key-9b2d55";
constexpr const char* kEndpoint = "https://collect.example.invalid/a1f3";

TEST_F(AppServicesTest, WithoutASinkAnalyticsGoToTheDataFolderWithTheIdentifiersFromItsSettings) {
  // The temporary stream closes at the end of this statement, so the settings are fully on disk
  // before AppServices is built and reads them.
  std::ofstream(engine::serviceSettingsFile(data.path()))
      << R"({"rewardedVideoUnitId": ")" << kUnitId << R"(", "analyticsKey": ")" << kKey
      << R"(", "analyticsEndpoint": ")" << kEndpoint << R"("})";
  AppServices services(settings());

  const engine::JsonLinesAnalytics* file = services.analyticsFile();
  // Asserted rather than expected, because the lines below dereference the pointer.
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->file(), data.path() / "analytics.jsonl");
  EXPECT_EQ(file->key().value(), kKey);
  EXPECT_EQ(file->endpoint().value(), kEndpoint);
  EXPECT_EQ(services.fakeAds().unitId().value(), kUnitId);

  services.services().analytics->customEvent("tutorial", {{"scene", std::string("01")}}, true);
  // Read while the services are still alive and without a flush() call, so the event must reach
  // the file as soon as it is sent.
  std::ifstream lines(data.path() / "analytics.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_NE(line.find(R"("name":"tutorial")"), std::string::npos) << line;

  const std::string text = log.text();
  // The log may say that each identifier is set, which is enough to diagnose a missing one.
  EXPECT_NE(text.find("rewarded video unit id set, analytics key set, analytics endpoint set"),
            std::string::npos)
      << text;
  // The bare tails are searched for as well as the full values, so a log line that cut off only
  // the prefix, such as "unit-", would still fail.
  for (const char* value : {kUnitId, kKey, kEndpoint, "40c7e1", "9b2d55", "a1f3"}) {
    EXPECT_EQ(text.find(value), std::string::npos) << value << " leaked into:\n" << text;
  }
}

TEST_F(AppServicesTest, ASinkFromTheSettingsTakesEveryAnalyticsCallAndNoFileIsWritten) {
  // The test owns the sink and the settings carry a plain pointer to it, so it is declared before
  // the services that use it.
  engine::MemoryAnalytics memory;
  AppSettings withSink = settings();
  withSink.analytics = &memory;
  AppServices services(withSink);

  engine::AnalyticsService& analytics = *services.services().analytics;
  analytics.customEvent("level", {{"level", 2u}}, false);
  analytics.report("level_start", R"({"level": 2})");
  analytics.flush();

  EXPECT_EQ(services.analyticsFile(), nullptr);
  // One entry for each of the three calls: the event, the report and the flush. The assertion
  // stops the test before the entries are looked at in detail.
  ASSERT_EQ(memory.entries().size(), 3u);
  EXPECT_EQ(memory.events("level").at(0).params, (engine::AnalyticsParams{{"level", 2u}}));
  // The JSON text must arrive exactly as it was passed in, spacing included.
  EXPECT_EQ(memory.reports("level_start").at(0).json, R"({"level": 2})");
  EXPECT_EQ(memory.flushCount(), 1u);
  // Checked after the flush, when a file route would have had every chance to create it.
  EXPECT_FALSE(std::filesystem::exists(data.path() / "analytics.jsonl"));
}

}  // namespace
}  // namespace island
