/*
 * Checks two analytics sinks: one keeps each call as an entry in memory, the other turns calls
 * into JSON lines in a file. The in-memory test reads the recorded entries straight back. The file
 * tests share a fixture that gives each test its own folder, and follow one path: calls are
 * buffered, then a flush, a flushing event or destruction appends them to the file, and the parsed
 * lines are compared with what went in. The last test swaps the process-wide default logger and
 * has to put the old one back.
 */
#include "engine/services/analytics.hpp"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

using Kind = MemoryAnalytics::Kind;

TEST(MemoryAnalytics, RecordsEveryCallInOrder) {
  MemoryAnalytics analytics;
  analytics.customEvent("level", {{"Tutorial", std::string("01_start")}}, true);
  analytics.report("rate_us", R"({"rate":5})");
  analytics.customEvent("player", {{"level_up", 3u}}, false);
  analytics.flush();

  // An explicit flush is recorded as an entry of its own, so three calls plus one flush make four.
  // ASSERT ends the test on a shorter list, which the indexing below would overrun.
  const auto& all = analytics.entries();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].kind, Kind::custom);
  EXPECT_EQ(all[0].name, "level");
  EXPECT_TRUE(all[0].flush);
  ASSERT_EQ(all[0].params.size(), 1u);
  EXPECT_EQ(all[0].params[0].first, "Tutorial");
  EXPECT_EQ(std::get<std::string>(all[0].params[0].second), "01_start");
  EXPECT_EQ(all[1].kind, Kind::report);
  EXPECT_EQ(all[1].json, R"({"rate":5})");
  EXPECT_EQ(all[2].kind, Kind::custom);
  EXPECT_FALSE(all[2].flush);
  EXPECT_EQ(std::get<uint32_t>(all[2].params[0].second), 3u);
  EXPECT_EQ(all[3].kind, Kind::flush);

  EXPECT_EQ(analytics.events("player").size(), 1u);
  EXPECT_TRUE(analytics.events("rate_us").empty()) << "a report is not a custom event";
  EXPECT_EQ(analytics.reports("rate_us").size(), 1u);
  // The event at index 0 asked for a flush as well, yet the count is 1: the flag on an event does
  // not count, only the flush() call.
  EXPECT_EQ(analytics.flushCount(), 1u);
}

// ordered_json keeps members in the order they were written, so dump() can be compared with exact
// text; plain json would sort them by key.
std::vector<nlohmann::ordered_json> readLines(const std::filesystem::path& file) {
  std::vector<nlohmann::ordered_json> parsed;
  std::ifstream in(file);
  // Each line has to be a complete JSON document, as parse throws on a blank or broken one. A file
  // that cannot be opened gives an empty list.
  for (std::string line; std::getline(in, line);)
    parsed.push_back(nlohmann::ordered_json::parse(line));
  return parsed;
}

class JsonLinesAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes that run side by side out of each other's folders.
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("analytics_") + test->name() + "_" + std::to_string(::getpid()));
    // The sink appends, so lines left by an earlier run under the same name would be counted too.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    file_ = folder_ / "analytics.jsonl";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::vector<nlohmann::ordered_json> lines() const { return readLines(file_); }

  std::filesystem::path folder_;
  std::filesystem::path file_;
};

TEST_F(JsonLinesAnalyticsTest, WritesNothingUntilFlushThenEveryLineInOrder) {
  JsonLinesAnalytics analytics(file_);
  analytics.customEvent("player", {{"level_up", 7u}, {"zone", std::string("island")}}, false);
  // This report holds line breaks, which must not reach the file as they are: one entry has to
  // stay on one line, so the expected text below is compact.
  analytics.report("level_start", "{\n    \"levelNumber\": 2,\n    \"levelType\": \"normal\"\n}");
  EXPECT_FALSE(std::filesystem::exists(file_));

  analytics.flush();
  const auto written = lines();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(
      written[0].dump(),
      R"({"t":"event","name":"player","params":{"level_up":7,"zone":"island"},"flush":false})");
  EXPECT_EQ(written[1].dump(),
            R"({"t":"report","name":"level_start","json":{"levelNumber":2,"levelType":"normal"}})");

  analytics.flush();
  EXPECT_EQ(lines().size(), 2u) << "a flush with nothing buffered writes nothing again";
}

TEST_F(JsonLinesAnalyticsTest, FlushingEventWritesItselfAndWhatWasBufferedAtOnce) {
  JsonLinesAnalytics analytics(file_);
  analytics.report("rate_us", R"({"rate":1})");
  analytics.customEvent("level", {{"Tutorial", std::string("01_start")}}, true);

  const auto written = lines();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0]["name"], "rate_us");
  EXPECT_EQ(written[1].dump(),
            R"({"t":"event","name":"level","params":{"Tutorial":"01_start"},"flush":true})");
}

TEST_F(JsonLinesAnalyticsTest, DestructionWritesTheRestAndASecondInstanceAppends) {
  {
    // The first event flushes itself; the second is still buffered when the scope ends, so only
    // the destructor can write it.
    JsonLinesAnalytics first(file_);
    first.customEvent("tutorial", {{"box", std::string("01_filling")}}, true);
    first.customEvent("player", {{"level_up", 2u}}, false);
  }
  ASSERT_EQ(lines().size(), 2u);
  {
    JsonLinesAnalytics second(file_);
    second.report("rate_us", R"({"rate":0})");
  }
  const auto written = lines();
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[0]["params"]["box"], "01_filling");
  EXPECT_EQ(written[1]["params"]["level_up"], 2);
  EXPECT_EQ(written[2]["json"]["rate"], 0);
}

TEST_F(JsonLinesAnalyticsTest, ReportThatIsNotJsonIsKeptAsText) {
  JsonLinesAnalytics analytics(file_);
  // Text that does not parse is stored as a JSON string, which keeps the line itself parseable.
  analytics.report("broken", "{not json");
  analytics.flush();
  const auto written = lines();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0]["json"], "{not json");
}

TEST_F(JsonLinesAnalyticsTest, UnwritableFileIsLoggedOnceAndEntriesAreDropped) {
  // Room for 16 messages, well above the one expected, so a repeated warning would show in the
  // count.
  auto messages = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
  const auto previous = spdlog::default_logger();
  spdlog::set_default_logger(std::make_shared<spdlog::logger>("analytics_test", messages));

  // The parent folder does not exist yet, so opening the file fails whatever rights the user
  // running the test has.
  const auto missing = folder_ / "not_yet" / "analytics.jsonl";
  {
    JsonLinesAnalytics analytics(missing);
    analytics.customEvent("level", {{"W", std::string("01_start")}}, true);
    analytics.customEvent("tutorial", {{"box", std::string("01_filling")}}, true);
    EXPECT_FALSE(std::filesystem::exists(missing));

    // With the folder in place, the same instance must be able to write again.
    std::filesystem::create_directories(missing.parent_path());
    analytics.report("rate_us", R"({"rate":5})");
    analytics.flush();
  }
  // Restored after the inner scope, so that a message from the destructor would still be captured.
  spdlog::set_default_logger(previous);

  EXPECT_EQ(messages->last_raw().size(), 1u);
  const auto written = readLines(missing);
  ASSERT_EQ(written.size(), 1u) << "entries of failed writes are not retried";
  EXPECT_EQ(written[0]["name"], "rate_us");
}

}  // namespace
}  // namespace engine
