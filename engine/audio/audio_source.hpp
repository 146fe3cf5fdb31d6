#pragma once
// A sound source of the world: which clip it holds and whether it plays. The front end mixes the
// playing sources under the global volume.
#include <string>
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"

namespace engine {

class AudioSource : public Component {
 public:
  const std::string& clip() const { return clip_; }
  void setClip(std::string clip) { clip_ = std::move(clip); }
  bool isPlaying() const { return playing_; }
  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  bool loop() const { return loop_; }

  static constexpr auto fields() {
    return std::tuple{field("clip", &AudioSource::clip_), field("loop", &AudioSource::loop_),
                      field("playOnEnable", &AudioSource::playOnEnable_)};
  }

 protected:
  void onEnable() override {
    if (playOnEnable_) play();
  }
  void onDisable() override { stop(); }

 private:
  std::string clip_;
  bool loop_ = false;
  bool playOnEnable_ = false;
  bool playing_ = false;
};

}  // namespace engine
