// The speakers' device through SDL (the dummy driver on the virtual display, which still runs
// the mixing callback in real time), and its silent stand-in when there is no output at all.
#include "frontend/audio/sdl_audio_device.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

namespace frontend {
namespace {

// Plays one generated 0.1 s tone through the device, first with output and then without. With
// output the tone ends by itself while the test waits in real time; without it, voices advance by
// the time given to pump(). Clips are looked up in the fixture, which outlives each device, and
// the audio subsystem is started before a device is made and quit after it is gone.
class SdlAudioDeviceTest : public ::testing::Test {
 protected:
  SdlAudioDeviceTest() {
    beep.frequency = 880.0f;
    beep.length = 0.1f;
  }
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

  SdlAudioDevice::ClipLookup lookup() {
    return [this](std::string_view id) { return id == "beep" ? &beep : nullptr; };
  }

  engine::AudioClip beep;
};

TEST_F(SdlAudioDeviceTest, AToneEndsOnTheAudioThreadWhileALoopPlaysOn) {
  SdlAudioDevice device(lookup(), "", true);
  ASSERT_TRUE(device.hasOutput());
  const auto shot = device.play("beep", 1.0f, false);
  const auto loop = device.play("beep", 0.5f, true);
  EXPECT_TRUE(device.isPlaying(shot));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // The deadline keeps a tone that never ends from hanging the test.
  while (device.isPlaying(shot) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(device.isPlaying(shot)) << "a 0.1 s tone is over well within 3 s";
  EXPECT_TRUE(device.isPlaying(loop));
  device.stop(loop);
  EXPECT_FALSE(device.isPlaying(loop));
}

TEST_F(SdlAudioDeviceTest, WithoutOutputVoicesRunTheirCourseInGameTime) {
  SdlAudioDevice device(lookup(), "", false);
  EXPECT_FALSE(device.hasOutput());
  device.setGlobalVolume(0.25f);
  EXPECT_FLOAT_EQ(device.globalVolume(), 0.25f);
  const auto shot = device.play("beep", 1.0f, false);
  device.pump(0.05f);
  EXPECT_TRUE(device.isPlaying(shot));
  // 0.05 + 0.06 = 0.11 s passes the tone's 0.1 s, which the first step alone did not.
  device.pump(0.06f);
  EXPECT_FALSE(device.isPlaying(shot));
  const auto missing = device.play("no-such-clip", 1.0f, true);
  device.pump(1.0f);
  EXPECT_TRUE(device.isPlaying(missing)) << "an unknown looping clip plays as silence";
}

}  // namespace
}  // namespace frontend
