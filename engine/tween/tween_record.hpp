#pragma once
// The state of one tween in the manager's pool. Plain data; the manager gives it meaning.
#include <cstdint>
#include <glm/vec4.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/oscillation.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_channel.hpp"

namespace engine {

struct TweenRecord {
  enum class State : std::uint8_t {
    free,       // not a tween; the slot waits for reuse
    playing,    // waiting out its delay or moving
    completed,  // kept after completion, holding its end value
    stopped,    // kept and rewound, holding its start value
  };

  Ref<Object> target;
  TweenChannel channel;
  glm::vec4 start{0.0f};  // read at first play, unless given
  glm::vec4 end{0.0f};
  Oscillation oscillation;
  float duration = 0.0f;  // seconds per loop
  float delay = 0.0f;
  float delayLeft = 0.0f;
  float elapsed = 0.0f;  // seconds into the current loop
  int loops = 1;         // plays in all; negative for ever
  // Loops finished so far; wraps on endless loops, which only ask whether it is odd.
  std::uint32_t loopsDone = 0;
  LoopMode loopMode = LoopMode::restart;
  Ease ease = kDefaultEase;
  State state = State::free;
  bool oscillates = false;  // a punch or shake around start; otherwise from start to end
  bool startGiven = false;
  bool captured = false;  // start holds the value read at first play
  bool unscaled = false;
  bool keep = false;
  bool ownedCallback = false;
  TweenCallback onComplete;
  Ref<Component> callbackOwner;
  std::uint32_t generation = 1;
};

}  // namespace engine
