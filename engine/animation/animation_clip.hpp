#pragma once
// What a state plays: a length, events that call methods by name, the root displacement the clip
// carries, and pose channels that move named child entities. Models are procedural shapes, so
// the channels stand in for a skeleton.
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/named_enum_codec.hpp"
#include "engine/content/fields.hpp"

namespace engine {

struct ClipEvent {
  float time = 0.0f;  // seconds into the clip, within [0, length]
  std::string method;

  static constexpr auto fields() {
    return std::tuple{field("time", &ClipEvent::time), field("method", &ClipEvent::method)};
  }
};

struct Vec3Key {
  float time = 0.0f;
  glm::vec3 value{0.0f};

  static constexpr auto fields() {
    return std::tuple{field("time", &Vec3Key::time), field("value", &Vec3Key::value)};
  }
};

enum class PoseProperty : int { localPosition = 0, localRotation = 1, localScale = 2 };

inline constexpr EnumName<PoseProperty> kPosePropertyNames[] = {
    {"localPosition", PoseProperty::localPosition},
    {"localRotation", PoseProperty::localRotation},  // Euler degrees
    {"localScale", PoseProperty::localScale},
};

template <>
struct Codec<PoseProperty> : NamedEnumCodec<PoseProperty, kPosePropertyNames> {};

struct PoseChannel {
  std::string path;  // "Body/Arm": a descendant of the animator's entity
  PoseProperty property = PoseProperty::localPosition;
  std::vector<Vec3Key> keys;  // in time order; held before the first and after the last

  static constexpr auto fields() {
    return std::tuple{field("path", &PoseChannel::path), field("property", &PoseChannel::property),
                      field("keys", &PoseChannel::keys)};
  }
};

struct AnimationClip {
  float length = 1.0f;  // seconds
  std::vector<ClipEvent> events;
  // Displacement of the animator's entity over one play of the clip, in that entity's frame,
  // spread evenly over the clip.
  glm::vec3 rootMotion{0.0f};
  // Displacement so far at each key, for motion that is not even (a lunge, a fall). When present
  // it replaces rootMotion.
  std::vector<Vec3Key> rootMotionKeys;
  std::vector<PoseChannel> channels;

  static constexpr auto fields() {
    return std::tuple{field("length", &AnimationClip::length),
                      field("events", &AnimationClip::events),
                      field("rootMotion", &AnimationClip::rootMotion),
                      field("rootMotionKeys", &AnimationClip::rootMotionKeys),
                      field("channels", &AnimationClip::channels)};
  }
};

// Keys joined by straight lines; the first and last values hold outside them; zero without keys.
glm::vec3 sampleKeys(const std::vector<Vec3Key>& keys, float time);

// Where in the clip a state is after `stateSeconds` of play: wrapped for a loop, held at the end
// otherwise.
float clipTime(const AnimationClip& clip, bool loop, double stateSeconds);

// The root displacement accumulated while a state plays from `from` to `to` seconds, whole loops
// included.
glm::vec3 rootMotionBetween(const AnimationClip& clip, bool loop, double from, double to);

// A long step over a tiny looping clip replays at most this many loops of events.
inline constexpr std::int64_t kMaxLoopsPerStep = 1000;

// Calls visit(when, event) for each event playback passes going from `from` to `to` seconds of
// the state (loops unrolled), in time order; `includeFrom` also counts events exactly at `from`
// (a state that has just been entered). Events of a looping clip recur every loop; those of a
// clip that does not loop happen once. Stops early when visit returns false.
template <class Visit>
void forEachPassedEvent(const AnimationClip& clip, bool loop, double from, double to,
                        bool includeFrom, Visit&& visit) {
  if (clip.events.empty() || to < from) return;
  const double length = clip.length;
  const auto passes = [&](double when) {
    return (when > from || (includeFrom && when == from)) && when <= to;
  };
  if (!loop || length <= 0.0) {
    for (const ClipEvent& event : clip.events) {
      if (passes(event.time) && !visit(static_cast<double>(event.time), event)) return;
    }
    return;
  }
  std::int64_t first = static_cast<std::int64_t>(std::floor(from / length));
  const std::int64_t last = static_cast<std::int64_t>(std::floor(to / length));
  if (last - first > kMaxLoopsPerStep) first = last - kMaxLoopsPerStep;
  for (std::int64_t loopIndex = first; loopIndex <= last; ++loopIndex) {
    const double loopStart = static_cast<double>(loopIndex) * length;
    for (const ClipEvent& event : clip.events) {
      const double when = loopStart + event.time;
      if (passes(when) && !visit(when, event)) return;
    }
  }
}

}  // namespace engine
