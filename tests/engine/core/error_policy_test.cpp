// The three tiers of the error policy, as the code meets them: bad data warns with its place and
// the caller goes on; a broken invariant is false and logged once in a release build and stops a
// debug build; a start-up failure says what to do.
#include "engine/core/error_policy.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support/log_capture.hpp"

namespace engine {
namespace {

using test_support::LogCapture;

// The report is stored as a call so that it runs only once the test is capturing the log.
struct BadDataCase {
  const char* name;
  std::function<void()> report;
  const char* logged;
};

TEST(BadData, WarnsOnceWithThePlaceThenTheMessage) {
  const std::vector<BadDataCase> cases = {
      {"plain message",
       [] { reportBadData("SaveData/Hero.json:/level", "must be a number; keeping 1"); },
       "warning SaveData/Hero.json:/level: must be a number; keeping 1\n"},
      {"formatted message",
       [] {
         reportBadData("Dock.engine::Button", "{} lists no method '{}'", "Dock/Winch.Crane",
                       "Lift");
       },
       "warning Dock.engine::Button: Dock/Winch.Crane lists no method 'Lift'\n"},
  };
  for (const BadDataCase& c : cases) {
    // A fresh capture for each case; comparing its whole text also proves that nothing else was
    // logged.
    LogCapture log;
    c.report();
    EXPECT_EQ(log.text(), c.logged) << c.name;
  }
}

// Two checks in two places of the code, as a caller writes them; `line` is where each one is.
bool firstCheck(bool holds, int& evaluations, int& line) {
  // The check must stay on the very next line, or the recorded number no longer matches the one
  // logged. The inner parentheses keep the comma expression a single macro argument.
  line = __LINE__ + 1;
  return ISLAND_INVARIANT_RELEASE((++evaluations, holds));
}
// A second place in the code, needed to show that logging once applies to each check and not to
// the whole program.
bool secondCheck(bool holds, int& line) {
  line = __LINE__ + 1;
  return ISLAND_INVARIANT_RELEASE(holds);
}

int countOf(const std::string& text, const std::string& part) {
  int count = 0;
  // Restarts one character after each match, so overlapping matches would count too.
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(BrokenInvariantInRelease, IsFalseAndLoggedOncePerCheckWithItsPlace) {
  LogCapture log;
  int evaluations = 0;
  int firstLine = 0;
  int secondLine = 0;

  // The passing call comes first, while the log is still empty.
  EXPECT_TRUE(firstCheck(true, evaluations, firstLine));
  EXPECT_EQ(log.text(), "") << "a check that holds says nothing";

  EXPECT_FALSE(firstCheck(false, evaluations, firstLine));
  EXPECT_FALSE(firstCheck(false, evaluations, firstLine))
      << "the caller takes the safe path every time";
  EXPECT_FALSE(secondCheck(false, secondLine));
  // One passing and two failing calls: the second failure is no longer logged, but its condition
  // is still evaluated.
  EXPECT_EQ(evaluations, 3) << "the condition is evaluated once per check";

  // Built after the calls, because they fill in the line numbers. The quoted condition is the
  // source text, inner parentheses included.
  const std::string first = "error_policy_test.cpp:" + std::to_string(firstLine) +
                            ": broken invariant '(++evaluations, holds)'";
  const std::string second =
      "error_policy_test.cpp:" + std::to_string(secondLine) + ": broken invariant 'holds'";
  const std::string text = log.text();
  EXPECT_EQ(countOf(text, first), 1) << text;
  EXPECT_EQ(countOf(text, second), 1) << text;
  // The trailing space keeps "error_policy_test.cpp" from matching, so this counts error entries:
  // one for each check.
  EXPECT_EQ(countOf(text, "error "), 2) << text;
}

TEST(BrokenInvariantInDebugDeathTest, StopsTheProgramWithItsPlace) {
  // The threadsafe style runs the binary again for the dying statement instead of continuing from
  // a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  int evaluations = 0;
  // Counts up to 1, then compares; a second evaluation would make the condition false and stop the
  // test.
  EXPECT_TRUE(ISLAND_INVARIANT_DEBUG((++evaluations, evaluations == 1)));
  EXPECT_EQ(evaluations, 1);
  // The statement dies in a child process, so this test carries on. The cast discards the result
  // that the check returns.
  EXPECT_DEATH(static_cast<void>(ISLAND_INVARIANT_DEBUG(evaluations == 7)),
               "error_policy_test.cpp:[0-9]+: broken invariant 'evaluations == 7'");
}

TEST(BrokenInvariantDeathTest, TakesTheBehaviourOfTheBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Zero makes the condition below false in either build.
  const int voices = 0;
#ifdef NDEBUG
  // With NDEBUG the check returns false and logs; otherwise it must end the process with the same
  // text.
  LogCapture log;
  EXPECT_FALSE(ISLAND_INVARIANT(voices > 0));
  EXPECT_NE(log.text().find("broken invariant 'voices > 0'"), std::string::npos) << log.text();
#else
  EXPECT_DEATH(static_cast<void>(ISLAND_INVARIANT(voices > 0)), "broken invariant 'voices > 0'");
#endif
}

// The message joins problem and advice with "; ", and the exit status is 1 unless a third argument
// gives another.
TEST(StartupFailure, SaysWhatWentWrongAndWhatToDoAndCarriesTheExitStatus) {
  struct Case {
    std::function<void()> fail;
    const char* message;
    int exitCode;
  };
  const std::vector<Case> cases = {
      {[] { failStartup("the content has problems", "run island --check-content"); },
       "the content has problems; run island --check-content", 1},
      {[] { failStartup("cannot read the scenario a.json", "check the --script path", 2); },
       "cannot read the scenario a.json; check the --script path", 2},
  };
  for (const Case& c : cases) {
    try {
      c.fail();
      // Reached only if the call returns without throwing; it records the failure and lets the
      // remaining cases run.
      ADD_FAILURE() << "no failure for " << c.message;
    } catch (const StartupFailure& failure) {
      EXPECT_STREQ(failure.what(), c.message);
      EXPECT_EQ(failure.exitCode(), c.exitCode) << c.message;
    }
  }
}

}  // namespace
}  // namespace engine
