#pragma once
// A particle effect (slash, smoke, coins, rain, confetti). Headless it is plain state: whether it
// emits, how long since it was played, and the emission parameters the front end draws from.
// It runs on game time, so it freezes while the time scale is 0. While nothing is out (not
// playing and no particle alive) it is off the frame altogether.
#include <tuple>

#include <glm/vec4.hpp>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"

namespace engine {

class ParticleSystem : public Component {
 public:
  // Starts again from the beginning, also when already playing. Does nothing while the system is
  // not live (inactive entity or disabled component). With children, the systems on live
  // descendant entities play too, as an effect made of several systems expects.
  void play(bool withChildren = true);
  // Ends emission; particles already out live on for their lifetime.
  void stop(bool withChildren = true);
  // True while emitting. A system that does not loop stops by itself after its duration.
  bool isPlaying() const { return playing_; }
  // True while emitting or while particles already out are still alive.
  bool isAlive() const { return alive_; }
  // Game seconds since the last play; keeps counting until the last particle is gone.
  float age() const { return age_; }
  // The age at which emission ended; equal to age() while playing.
  float emissionEnd() const { return playing_ ? age_ : emissionEnd_; }

  // Length of one emission cycle, in seconds.
  float duration() const { return duration_; }
  void setDuration(float seconds) { duration_ = seconds; }
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  // Authored "play on activation": plays each time the system becomes live.
  bool playOnEnable() const { return playOnEnable_; }
  void setPlayOnEnable(bool play) { playOnEnable_ = play; }

  float rate() const { return rate_; }
  void setRate(float perSecond) { rate_ = perSecond; }
  float lifetime() const { return lifetime_; }
  void setLifetime(float seconds) { lifetime_ = seconds; }
  float speed() const { return speed_; }
  void setSpeed(float unitsPerSecond) { speed_ = unitsPerSecond; }
  float size() const { return size_; }
  void setSize(float size) { size_ = size; }
  const glm::vec4& color() const { return color_; }
  void setColor(const glm::vec4& color) { color_ = color; }

  static constexpr auto fields() {
    using P = ParticleSystem;
    return std::tuple{field("duration", &P::duration_),
                      field("loop", &P::loop_),
                      field("playOnEnable", &P::playOnEnable_),
                      field("rate", &P::rate_),
                      field("lifetime", &P::lifetime_),
                      field("speed", &P::speed_),
                      field("size", &P::size_),
                      field("color", &P::color_)};
  }

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void playSelf();
  void stopSelf();

  float duration_ = 5.0f;
  bool loop_ = true;
  bool playOnEnable_ = true;
  float rate_ = 10.0f;     // particles per second
  float lifetime_ = 5.0f;  // seconds
  float speed_ = 5.0f;     // units per second at birth
  float size_ = 1.0f;      // world units
  glm::vec4 color_{1.0f};

  bool playing_ = false;
  bool alive_ = false;  // implies playing_ or age_ < emissionEnd_ + lifetime_
  float age_ = 0.0f;
  float emissionEnd_ = 0.0f;
};

}  // namespace engine
