// Vibration on a rumble device: the first device that can rumble is chosen (none means the
// caller's fallback stays), and each of the game's buzzes becomes one pulse of bounded length
// whose strength grows with the length asked for.
#include "frontend/haptics/device_vibration.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frontend {
namespace {

// The defaults describe a working pad, so in the tables below {} rumbles, {true, false} opens
// without rumble and {false, true} does not open at all.
struct FakeDevice {
  bool opens = true;
  bool rumbles = true;
  bool acceptsPulses = true;
};

// Writes into a list owned by FakeDevices, because the motor itself is handed over to the code
// under test. That list must outlive the motor.
class FakeMotor : public RumbleMotor {
 public:
  FakeMotor(std::vector<RumblePulse>& played, bool accepts) : played_(&played), accepts_(accepts) {}
  bool play(const RumblePulse& pulse) override {
    // The pulse is noted before the answer is given, so refused pulses are counted as well.
    played_->push_back(pulse);
    return accepts_;
  }

 private:
  std::vector<RumblePulse>* played_;
  bool accepts_;
};

class FakeDevices : public HapticDevices {
 public:
  explicit FakeDevices(std::vector<FakeDevice> devices) : devices_(std::move(devices)) {}
  int count() override { return static_cast<int>(devices_.size()); }
  std::string name(int index) override { return "pad " + std::to_string(index); }
  std::unique_ptr<RumbleMotor> openRumble(int index) override {
    // Noted before the device can fail, so the list shows each attempt in order, including those
    // that gave no motor.
    tried.push_back(index);
    const FakeDevice& d = devices_.at(static_cast<std::size_t>(index));
    // Both kinds of failure look the same to the caller: no motor.
    if (!d.opens || !d.rumbles) return nullptr;
    return std::make_unique<FakeMotor>(played, d.acceptsPulses);
  }

  std::vector<int> tried;
  std::vector<RumblePulse> played;

 private:
  std::vector<FakeDevice> devices_;
};

TEST(DeviceVibrationChoice, TheFirstDeviceThatCanRumbleIsUsedAndNoneLeavesTheFallback) {
  struct Case {
    const char* what;
    std::vector<FakeDevice> devices;
    const char* chosen;  // null: none
    std::vector<int> tried;
  };
  const Case cases[] = {
      {"no device", {}, nullptr, {}},
      {"one pad", {{}}, "pad 0", {0}},
      {"a pad without rumble, then one with", {{true, false}, {}}, "pad 1", {0, 1}},
      {"one that will not open, then two pads", {{false, true}, {}, {}}, "pad 1", {0, 1}},
      {"none can rumble", {{true, false}, {false, true}}, nullptr, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDevices devices(c.devices);
    const auto vibration = openDeviceVibration(devices);
    if (c.chosen == nullptr) {
      EXPECT_EQ(vibration, nullptr);
    } else {
      ASSERT_NE(vibration, nullptr);
      EXPECT_EQ(vibration->deviceName(), c.chosen);
    }
    // Comparing the whole list also proves that the search stops at the first success: with one
    // dead pad and two good ones, index 2 is never tried.
    EXPECT_EQ(devices.tried, c.tried);
  }
}

TEST(DeviceVibrationPulses, EachBuzzPlaysOneBoundedPulseThatIsStrongerTheLongerItIs) {
  struct Case {
    int asked;
    bool plays;
    std::uint32_t milliseconds;
  };
  // The rows must stay sorted by the length asked for, since each strength is compared with the
  // one before it.
  const Case cases[] = {
      {-5, false, 0},
      {0, false, 0},
      {1, true, kShortestRumble},  // too short to be felt: stretched
      {static_cast<int>(kShortestRumble), true, kShortestRumble},
      {120, true, 120},
      {400, true, 400},
      {900, true, 900},
      {60000, true, kLongestRumble},  // never a minute of shaking
  };
  FakeDevices devices(std::vector<FakeDevice>(1));
  // Declared after the devices and so destroyed before them, which keeps the motor's pointer into
  // their list valid.
  auto vibration = openDeviceVibration(devices);
  ASSERT_NE(vibration, nullptr);
  vibration->init();
  float previous = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    // The list gathers pulses across calls; emptied here, its size tells what this one request
    // played.
    devices.played.clear();
    vibration->vibrate(c.asked);
    ASSERT_EQ(devices.played.size(), c.plays ? 1u : 0u);
    // Requests of zero or less play nothing, so there is no pulse to read and the previous
    // strength stays as it was.
    if (!c.plays) continue;
    const RumblePulse& pulse = devices.played.front();
    EXPECT_EQ(pulse.milliseconds, c.milliseconds);
    EXPECT_GE(pulse.strength, kLightRumble);
    EXPECT_LE(pulse.strength, kStrongRumble);
    EXPECT_GE(pulse.strength, previous) << "a longer buzz is never weaker";
    previous = pulse.strength;
  }
  // The ends of the range: a tap is light, a long buzz strong.
  EXPECT_FLOAT_EQ(rumbleFor(1)->strength, kLightRumble);
  EXPECT_FLOAT_EQ(rumbleFor(900)->strength, kStrongRumble);
  // The loop above would accept equal strengths throughout; this asks for a real rise between the
  // ends.
  EXPECT_LT(rumbleFor(120)->strength, rumbleFor(300)->strength);
}

// A refusal must not switch the motor off for good: three requests reach it three times although
// each one is turned down.
TEST(DeviceVibrationPulses, ADeviceThatRefusesPulsesIsStillAskedEveryTime) {
  FakeDevices devices(std::vector<FakeDevice>{{true, true, false}});
  auto vibration = openDeviceVibration(devices);
  ASSERT_NE(vibration, nullptr);
  for (int i = 0; i < 3; ++i) vibration->vibrate(100);
  EXPECT_EQ(devices.played.size(), 3u);
}

}  // namespace
}  // namespace frontend
