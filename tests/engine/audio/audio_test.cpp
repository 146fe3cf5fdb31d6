// Sound sources and the global volume, heard through the silent device.
#include "engine/audio/audio_source.hpp"
#include "engine/content/component_type_maker.hpp"

#include <gtest/gtest.h>

#include "../support/runtime_fixture.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/silent_audio_device.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

// Listed first so that it outlives the runtime, whose last world still stops its sources.
struct DeviceHolder {
  SilentAudioDevice device;
};

// The app's device, bound before the world starts as the desktop game binds its speakers.
class AudioTest : public DeviceHolder, public test_support::RuntimeFixture {
 protected:
  AudioTest() {
    // The second world of the load test needs this hook as well: its sounds are looked up in the
    // same device, whose list runs on across worlds.
    runtime.onWorldBuilt = [this](World& w) { w.container().bind<AudioDevice>(&device); };
  }

  AudioSource& source(World& w, const char* name, const char* clip, bool loop = false) {
    auto& s = w.createEntity(name).addComponent<AudioSource>();
    s.setClip(clip);
    s.setLoop(loop);
    return s;
  }
};

TEST_F(AudioTest, GlobalVolumeSilencesEverySoundAtOnceAndSurvivesAWorldLoad) {
  AudioSource* music = nullptr;
  AudioSource* bang = nullptr;
  defineWorld("Island", [&](World& w) {
    music = &source(w, "Music", "music", /*loop=*/true);
    music->setPlayOnEnable(true);
    bang = &source(w, "Bang", "explosion");
    bang->setVolume(0.5f);
  });
  defineWorld("Tutorial", [&](World& w) { source(w, "Music", "music").setPlayOnEnable(true); });
  load("Island");
  bang->play();
  // Sounds are listed in the order they started. Music plays on enable, so it started during the
  // load and comes before the bang.
  const auto musicVoice = device.sounds().at(0).voice;
  const auto bangVoice = device.sounds().at(1).voice;
  EXPECT_FLOAT_EQ(device.audibleVolume(bangVoice), 0.5f);

  world().system<AudioSystem>().setGlobalVolume(0.0f);
  EXPECT_FLOAT_EQ(device.audibleVolume(musicVoice), 0.0f);
  EXPECT_FLOAT_EQ(device.audibleVolume(bangVoice), 0.0f);
  EXPECT_TRUE(music->isPlaying()) << "muted, not stopped";

  runtime.loadWorld("Tutorial");
  // The load replaces the world, so world() is asked for again from here on and neither music nor
  // bang, which belonged to the old one, may be used any more.
  frames(1);
  // The volume was set through the old world's system, yet the new world's system reports it.
  EXPECT_FLOAT_EQ(world().system<AudioSystem>().globalVolume(), 0.0f);
  EXPECT_FLOAT_EQ(device.audibleVolume(device.sounds().back().voice), 0.0f)
      << "a sound started after muting is silent too";

  world().system<AudioSystem>().setGlobalVolume(1.0f);
  EXPECT_FLOAT_EQ(device.audibleVolume(device.sounds().back().voice), 1.0f);
  // Values above the range are clamped to 1 rather than refused or used to amplify.
  world().system<AudioSystem>().setGlobalVolume(7.0f);
  EXPECT_FLOAT_EQ(world().system<AudioSystem>().globalVolume(), 1.0f);
}

TEST_F(AudioTest, PlayRestartsTheClipAndStopOrANewClipEndsIt) {
  AudioSource* bang = nullptr;
  defineWorld("Island", [&](World& w) { bang = &source(w, "Bang", "explosion"); });
  load("Island");

  bang->play();
  bang->play();
  // Every start adds a record and the cut-off one stays in the list, marked as not playing. That
  // is why back() gives the latest start.
  ASSERT_EQ(device.sounds().size(), 2u);
  EXPECT_FALSE(device.sounds()[0].playing) << "the first start was cut off";
  EXPECT_TRUE(bang->isPlaying());

  bang->stop();
  EXPECT_FALSE(bang->isPlaying());
  EXPECT_EQ(device.playingCount(), 0u);

  bang->play();
  // A new clip ends the running sound but does not start by itself; it takes another play() before
  // splash is heard.
  bang->setClip("splash");
  EXPECT_FALSE(bang->isPlaying());
  bang->play();
  EXPECT_EQ(device.sounds().back().clip, "splash");
}

TEST_F(AudioTest, AOneShotEndsOnItsOwnWhileALoopPlaysOn) {
  AudioSource* bang = nullptr;
  AudioSource* sea = nullptr;
  defineWorld("Island", [&](World& w) {
    bang = &source(w, "Bang", "explosion");
    sea = &source(w, "Sea", "waves", /*loop=*/true);
  });
  load("Island");
  bang->play();
  sea->play();

  // Both voices get the same call. It ends the one-shot, while the looping sound has no end to
  // reach and plays on.
  device.finish(device.sounds()[0].voice);
  device.finish(device.sounds()[1].voice);

  EXPECT_FALSE(bang->isPlaying());
  EXPECT_TRUE(sea->isPlaying());
  EXPECT_TRUE(device.sounds()[1].loop);
}

TEST_F(AudioTest, ASourceThatIsNotLivePlaysNothingAndGoingInactiveStopsIt) {
  AudioSource* bang = nullptr;
  AudioSource* music = nullptr;
  defineWorld("Island", [&](World& w) {
    bang = &source(w, "Bang", "explosion");
    // Switched off while the world is being built, so this source has not been live when play() is
    // called on it.
    bang->entity().setActive(false);
    music = &source(w, "Music", "music", true);
  });
  load("Island");

  bang->play();
  EXPECT_FALSE(bang->isPlaying());
  // The device was not asked at all: a start that was cut off at once would still have left a
  // record.
  EXPECT_TRUE(device.sounds().empty());

  music->play();
  music->setEnabled(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(device.playingCount(), 0u);
  // Enabling does not bring back what disabling stopped. Music was started by hand and never had
  // setPlayOnEnable(true), so it stays silent.
  music->setEnabled(true);
  EXPECT_FALSE(music->isPlaying()) << "only sources authored to play on enable start again";
}

TEST(AudioSystemFallback, AWorldWithoutADeviceGetsASilentOneOfItsOwn) {
  Time time;
  // Built without the runtime, so nothing binds an AudioDevice in its container and the audio
  // system has to supply one.
  World world(time, "Bare");
  AudioSource& bang = world.createEntity("Bang").addComponent<AudioSource>();
  bang.setClip("explosion");
  world.start();

  bang.play();

  // The pointer form of the cast gives null for a device of another type, so the assertion below
  // fails cleanly instead of throwing.
  auto* silent = dynamic_cast<SilentAudioDevice*>(&world.system<AudioSystem>().device());
  ASSERT_NE(silent, nullptr);
  EXPECT_EQ(silent->playingCount(), 1u);
  EXPECT_TRUE(bang.isPlaying());
}

}  // namespace
}  // namespace engine
