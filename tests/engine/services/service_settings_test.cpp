// Service identifiers and keys: read from the settings file in the data folder, handed to the
// services, and never shown in the log, whatever shape the file is in.
#include "engine/services/service_settings.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../storage/temp_folder.hpp"
#include "../support/log_capture.hpp"
#include "engine/core/log.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/analytics.hpp"

namespace engine {
namespace {

constexpr const char* kUnitId = "unit-7f3a9c";
constexpr const char* kKey = "key-51d0e2";
constexpr const char* kEndpoint = "https://collect.example.invalid/e2b4";

class ServiceSettingsTest : public ::testing::Test {
 protected:
  // The path comes from the same helper the engine offers, so the file name is not repeated here.
  // The stream is a temporary, so the text is written out and the file closed before the path is
  // returned.
  std::filesystem::path writeSettings(const std::string& text) {
    const std::filesystem::path file = serviceSettingsFile(folder.path());
    std::ofstream(file) << text;
    return file;
  }
  void expectNoValueLogged() {
    const std::string text = log.text();
    // The tails are searched for as well, so a value logged without its prefix is still caught.
    for (const char* value : {kUnitId, kKey, kEndpoint, "7f3a9c", "51d0e2", "e2b4"}) {
      EXPECT_EQ(text.find(value), std::string::npos) << value << " leaked into:\n" << text;
    }
  }

  // Both are members, so the folder exists and the log is being captured before a test body loads
  // any settings.
  test_support::TempFolder folder;
  test_support::LogCapture log;
};

TEST_F(ServiceSettingsTest, ValuesReachTheServicesAndTheLogShowsOnlyWhichAreSet) {
  // The endpoint is left out of the file, so the test sees set and unset values side by side.
  const auto file = writeSettings(std::string(R"({"rewardedVideoUnitId": ")") + kUnitId +
                                  R"(", "analyticsKey": ")" + kKey + R"("})");
  const ServiceSettings settings = loadServiceSettings(file);

  FakeAds ads;
  ads.setUnitId(settings.rewardedVideoUnitId);
  JsonLinesAnalytics analytics(folder.path() / "analytics.jsonl");
  analytics.setDestination(settings.analyticsKey, settings.analyticsEndpoint);
  // value() gives the real text, while formatting the same object gives only "set" or "not set".
  EXPECT_EQ(ads.unitId().value(), kUnitId);
  EXPECT_EQ(analytics.key().value(), kKey);
  EXPECT_FALSE(analytics.endpoint().isSet());

  // Even a careless line that formats the values directly shows only whether they are set.
  log::info("ads unit {}, analytics key {}", ads.unitId(), analytics.key());
  const std::string text = log.text();
  EXPECT_NE(text.find("rewarded video unit id set, analytics key set, analytics endpoint not set"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("ads unit set, analytics key set"), std::string::npos) << text;
  expectNoValueLogged();
}

struct BrokenCase {
  const char* name;
  std::string text;
  const char* warning;  // part of the expected warning; empty for none
  // True where the object itself parses: a fault in one member must not cost the others.
  bool unitIdSet;
};

// The base fixture already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenSettingsTest : public ServiceSettingsTest,
                           public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSettingsTest, ProblemsAreReportedWithoutTheValues) {
  const BrokenCase& c = GetParam();
  const ServiceSettings settings = loadServiceSettings(writeSettings(c.text));
  EXPECT_EQ(settings.rewardedVideoUnitId.isSet(), c.unitIdSet);
  // No case yields a key: it is cut short, inside an array, under a misspelled name or absent.
  EXPECT_FALSE(settings.analyticsKey.isSet());
  const std::string text = log.text();
  // An empty string means that no warning at all may appear. Otherwise the warning must start with
  // the path, so that the reader learns which file to look at.
  if (*c.warning != '\0') {
    EXPECT_NE(text.find(std::string("warning ") + folder.path().string()), std::string::npos)
        << text;
    EXPECT_NE(text.find(c.warning), std::string::npos) << text;
  } else {
    EXPECT_EQ(text.find("warning"), std::string::npos) << text;
  }
  expectNoValueLogged();
}

// CutShort has a second string where a comma or brace belongs, so parsing fails after the key was
// read. NotAnObject is valid JSON of the wrong kind and gets the same warning. UnknownMember lacks
// the "s" of analyticsKey: the warning may quote the member's name, but not its value.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSettingsTest,
    ::testing::Values(
        // A parser's message would quote the text around the fault, the key included.
        BrokenCase{"CutShort", std::string(R"({"analyticsKey": ")") + kKey + R"(" "x)",
                   "not a JSON object", false},
        BrokenCase{"NotAnObject", std::string(R"([")") + kKey + R"("])", "not a JSON object",
                   false},
        BrokenCase{"NotAString",
                   std::string(R"({"analyticsKey": [")") + kKey +
                       R"("], "rewardedVideoUnitId": ")" + kUnitId + R"("})",
                   "\"analyticsKey\" must be a string", true},
        BrokenCase{"UnknownMember",
                   std::string(R"({"analyticKey": ")") + kKey + R"(", "rewardedVideoUnitId": ")" +
                       kUnitId + R"("})",
                   "unknown member \"analyticKey\"", true},
        BrokenCase{"EmptyObject", "{}", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceSettingsTest, WithoutAFileEverythingIsUnsetAndNothingIsWrong) {
  // The helper only gives a path and nothing is written there. A missing file is a normal state,
  // so the summary line still appears, but without a warning.
  const ServiceSettings settings = loadServiceSettings(serviceSettingsFile(folder.path()));
  EXPECT_FALSE(settings.rewardedVideoUnitId.isSet());
  EXPECT_FALSE(settings.analyticsKey.isSet());
  EXPECT_FALSE(settings.analyticsEndpoint.isSet());
  EXPECT_EQ(log.text().find("warning"), std::string::npos) << log.text();
  EXPECT_NE(log.text().find("rewarded video unit id not set"), std::string::npos) << log.text();
}

}  // namespace
}  // namespace engine
