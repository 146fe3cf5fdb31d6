// The mixer: voices play their clip once or in a loop under their own and the global volume, and
// slots are shared out when many sounds start at once.
#include "frontend/audio/mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace frontend {
namespace {

// Samples are interleaved stereo, two floats per frame, so constant(3, 0.5f) holds six values.
// Sample indices in the tests are therefore twice the frame number for the left channel.
std::shared_ptr<const ClipSamples> constant(std::size_t frames, float value) {
  auto clip = std::make_shared<ClipSamples>();
  clip->samples.assign(frames * 2, value);
  return clip;
}

class MixerTest : public ::testing::Test {
 protected:
  std::vector<float> mix(std::size_t frames) {
    std::vector<float> out(frames * 2, 7.0f);  // stale data the mix must overwrite
    mixer.mix(out.data(), frames);
    return out;
  }
  Mixer mixer{4};
};

TEST_F(MixerTest, AOneShotPlaysItsFramesThenEnds) {
  const auto voice = mixer.play(constant(3, 0.5f), 1.0f, false);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(mixer.isPlaying(voice));
  const auto out = mix(5);
  // The clip fills three of the five frames, which makes six samples of 0.5, and the other four
  // must be zeros rather than the stale 7.0 from mix(). The voice ends within this same mix call.
  EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0}));
  EXPECT_FALSE(mixer.isPlaying(voice));
}

TEST_F(MixerTest, ALoopWrapsAroundAndPlaysUntilStopped) {
  auto clip = std::make_shared<ClipSamples>();
  clip->samples = {0.1f, 0.1f, 0.2f, 0.2f};
  const auto voice = mixer.play(clip, 1.0f, true);
  const auto out = mix(3);
  // Index 4 is the left sample of the third frame. The clip has only two frames, so reading is
  // back at its first one, 0.1 and not 0.2.
  EXPECT_FLOAT_EQ(out[4], 0.1f) << "the third frame starts the clip again";
  EXPECT_TRUE(mixer.isPlaying(voice));
  mixer.stop(voice);
  EXPECT_FALSE(mixer.isPlaying(voice));
  EXPECT_EQ(mix(1), (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(MixerTest, VoicesAddUpUnderTheirVolumeAndTheGlobalOneAndAreClamped) {
  const auto a = mixer.play(constant(4, 0.5f), 0.5f, true);
  mixer.play(constant(4, 0.5f), 1.0f, true);
  // 0.5 x 0.5 from the first voice plus 0.5 x 1.0 from the second gives 0.75. The clips are
  // constant and looped, so later mixes differ only through the volumes.
  EXPECT_FLOAT_EQ(mix(1)[0], 0.75f);
  mixer.setGlobalVolume(0.5f);
  EXPECT_FLOAT_EQ(mix(1)[0], 0.375f);
  mixer.setGlobalVolume(0.0f);
  EXPECT_FLOAT_EQ(mix(1)[0], 0.0f) << "a global volume of 0 silences everything";
  mixer.setGlobalVolume(1.0f);
  // Unclamped, the sum would now be 0.5 x 4 + 0.5 = 2.5.
  mixer.setVolume(a, 4.0f);
  EXPECT_FLOAT_EQ(mix(1)[0], 1.0f) << "clamped";
}

TEST_F(MixerTest, WhenFullTheOldestOneShotGivesWayAndLoopsKeepTheirSlots) {
  // The fixture's mixer has four slots. The loop and three one-shots fill them, so the fifth play
  // must take one over, and the loop is older than the one-shot that loses its place.
  const auto music = mixer.play(constant(100, 0.1f), 1.0f, true);
  const auto firstShot = mixer.play(constant(100, 0.1f), 1.0f, false);
  mixer.play(constant(100, 0.1f), 1.0f, false);
  mixer.play(constant(100, 0.1f), 1.0f, false);
  const auto extra = mixer.play(constant(100, 0.1f), 1.0f, false);
  EXPECT_NE(extra, 0u);
  EXPECT_TRUE(mixer.isPlaying(extra));
  EXPECT_FALSE(mixer.isPlaying(firstShot));
  EXPECT_TRUE(mixer.isPlaying(music));

  // With loops in both slots there is nothing to evict, and play reports that with 0, which is why
  // other tests check a voice against 0.
  Mixer loops(2);
  loops.play(constant(10, 0.1f), 1.0f, true);
  loops.play(constant(10, 0.1f), 1.0f, true);
  EXPECT_EQ(loops.play(constant(10, 0.1f), 1.0f, false), 0u) << "no slot for it";
}

TEST_F(MixerTest, AnEmptyClipEndsAtOnceUnlessItLoops) {
  // A null clip still yields a nonzero voice, but a one-shot of it is over before any mix has run.
  const auto shot = mixer.play(nullptr, 1.0f, false);
  EXPECT_NE(shot, 0u);
  EXPECT_FALSE(mixer.isPlaying(shot));
  const auto loop = mixer.play(nullptr, 1.0f, true);
  mix(10);
  EXPECT_TRUE(mixer.isPlaying(loop)) << "a missing looping sound still counts as playing";
}

TEST(Tone, HasItsLengthAndFadesInAndOut) {
  const ClipSamples tone = generateTone(440.0f, 0.25f, 48000);
  ASSERT_EQ(tone.frames(), 12000u);
  EXPECT_NEAR(tone.samples.front(), 0.0f, 1e-6f);
  EXPECT_NEAR(tone.samples.back(), 0.0f, 0.01f);
  float peak = 0.0f;
  std::size_t crossings = 0;
  // Stops one frame early because the crossing test reads the left sample of the next frame.
  for (std::size_t i = 0; i + 1 < tone.frames(); ++i) {
    peak = std::max(peak, std::abs(tone.samples[2 * i]));
    // A sine changes sign twice per cycle, so 440 Hz over 0.25 s should give about 220 crossings.
    if ((tone.samples[2 * i] < 0.0f) != (tone.samples[2 * i + 2] < 0.0f)) ++crossings;
    EXPECT_EQ(tone.samples[2 * i], tone.samples[2 * i + 1]) << "both channels alike";
  }
  EXPECT_NEAR(peak, 0.3f, 0.01f);
  EXPECT_NEAR(static_cast<float>(crossings), 2.0f * 440.0f * 0.25f, 3.0f) << "its pitch";
}

}  // namespace
}  // namespace frontend
