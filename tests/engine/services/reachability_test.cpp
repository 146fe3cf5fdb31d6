/*
 * Checks that reachability is worked out from a folder tree laid out like Linux's /sys/class/net.
 * For each case the fixture builds one subfolder per interface, points the checker at that root
 * and compares the answer; a separate test covers a root that does not exist.
 */
#include "engine/services/reachability.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

struct Interface {
  std::string name;
  std::string operstate;  // empty: no operstate file
  std::string flags;      // empty: no flags file
};

struct ReachabilityCase {
  // Serves as the gtest case name and as part of the folder name, so it must be unique and hold
  // only letters, digits and underscores.
  const char* label;
  std::vector<Interface> interfaces;
  bool reachable;
};

class SystemReachabilityTest : public ::testing::TestWithParam<ReachabilityCase> {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("net_" + std::to_string(::getpid()) + "_" + GetParam().label);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    for (const Interface& i : GetParam().interfaces) {
      const auto folder = root_ / i.name;
      std::filesystem::create_directories(folder);
      if (!i.operstate.empty()) std::ofstream(folder / "operstate") << i.operstate << '\n';
      if (!i.flags.empty()) std::ofstream(folder / "flags") << i.flags << '\n';
    }
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::filesystem::path root_;
};

TEST_P(SystemReachabilityTest, NeedsANonLoopbackInterfaceThatIsUp) {
  EXPECT_EQ(SystemReachability(root_).reachable(), GetParam().reachable);
}

// The flags are bit masks in which 0x8 is Linux's loopback bit: 0x9 has it, 0x1003 and 0x1043 do
// not. So tun_local is refused although it is not called lo, while rmnet0 counts without a flags
// file.
INSTANTIATE_TEST_SUITE_P(
    Interfaces, SystemReachabilityTest,
    ::testing::Values(
        ReachabilityCase{"none", {}, false},
        ReachabilityCase{"loopback_only", {{"lo", "up", "0x9"}}, false},
        ReachabilityCase{"loopback_flag", {{"tun_local", "up", "0x9"}}, false},
        ReachabilityCase{"down", {{"lo", "unknown", "0x9"}, {"eth0", "down", "0x1003"}}, false},
        ReachabilityCase{"dormant", {{"wlan0", "dormant", "0x1003"}}, false},
        ReachabilityCase{"no_state", {{"eth0", "", "0x1003"}}, false},
        ReachabilityCase{"wifi_up", {{"eth0", "down", "0x1003"}, {"wlan0", "up", "0x1043"}}, true},
        ReachabilityCase{"up_without_flags", {{"rmnet0", "up", ""}}, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SystemReachability, MissingInterfaceFolderIsUnreachable) {
  EXPECT_FALSE(SystemReachability("/nonexistent/sys/class/net").reachable());
}

}  // namespace
}  // namespace engine
