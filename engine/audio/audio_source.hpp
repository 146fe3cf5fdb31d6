#pragma once
// A sound source of the world: which clip it holds (by id), how loud and whether it loops. Playing
// hands the clip to the world's audio device, which mixes it under the global volume.
#include <string>
#include <tuple>

#include "engine/audio/audio_device.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"

namespace engine {

class AudioSource : public Component {
 public:
  const std::string& clip() const { return clip_; }
  // A new clip stops what the source was playing.
  void setClip(std::string clip);
  bool isPlaying() const;
  // Starts the clip from its beginning, also when already playing. Does nothing while the source
  // is not live or holds no clip.
  void play();
  void stop();
  // Takes effect at the next play.
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  // 0..1, clamped; applies at once to a playing sound.
  float volume() const { return volume_; }
  void setVolume(float volume);
  // Plays each time the source becomes live.
  bool playOnEnable() const { return playOnEnable_; }
  void setPlayOnEnable(bool play) { playOnEnable_ = play; }

  static constexpr auto fields() {
    return std::tuple{field("clip", &AudioSource::clip_), field("loop", &AudioSource::loop_),
                      field("volume", &AudioSource::volume_),
                      field("playOnEnable", &AudioSource::playOnEnable_)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  AudioDevice& device() const;

  std::string clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool playOnEnable_ = false;
  AudioDevice::Voice voice_ = 0;  // the sound last started; 0 when none
};

}  // namespace engine
