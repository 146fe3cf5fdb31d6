/*
 * Turns the seconds a state has played into a place in its clip, and key lists into values at a
 * given time. Root motion builds on both: it measures the displacement from the state's start to
 * each of two times and subtracts. Whole loops between the two are counted that way, without
 * stepping through them.
 */
#include "engine/animation/animation_clip.hpp"

#include <algorithm>

namespace engine {

glm::vec3 sampleKeys(const std::vector<Vec3Key>& keys, float time) {
  if (keys.empty()) return glm::vec3(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Needs keys in time order: the first one not before `time` closes the segment. Keys at 0 s and
  // 2 s sampled at 0.5 s give t = 0.25.
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Vec3Key& next = keys[i];
    if (time > next.time) continue;
    const Vec3Key& previous = keys[i - 1];
    const float span = next.time - previous.time;
    if (span <= 0.0f) return next.value;
    const float t = (time - previous.time) / span;
    return previous.value + (next.value - previous.value) * t;
  }
  return keys.back().value;
}

float clipTime(const AnimationClip& clip, bool loop, double stateSeconds) {
  const double length = clip.length;
  if (length <= 0.0) return 0.0f;
  if (!loop) return static_cast<float>(std::clamp(stateSeconds, 0.0, length));
  const double wrapped = stateSeconds - std::floor(stateSeconds / length) * length;
  return static_cast<float>(std::clamp(wrapped, 0.0, length));
}

namespace {

// Displacement since the clip's start at `time` seconds into it.
glm::vec3 displacementAt(const AnimationClip& clip, float time) {
  if (!clip.rootMotionKeys.empty()) {
    return sampleKeys(clip.rootMotionKeys, time) - sampleKeys(clip.rootMotionKeys, 0.0f);
  }
  return clip.rootMotion * (time / clip.length);
}

// Displacement since the state was entered, after `seconds` of play.
glm::dvec3 accumulated(const AnimationClip& clip, bool loop, double seconds) {
  const double length = clip.length;
  if (!loop) return glm::dvec3(displacementAt(clip, static_cast<float>(std::min(seconds, length))));
  const double loops = std::floor(seconds / length);
  const glm::dvec3 perLoop(displacementAt(clip, clip.length));
  // A 2 s loop that moves 3 units evenly has gone 2 * 3 + 1.5 = 7.5 units after 5 s.
  return perLoop * loops + glm::dvec3(displacementAt(clip, clipTime(clip, true, seconds)));
}

}  // namespace

glm::vec3 rootMotionBetween(const AnimationClip& clip, bool loop, double from, double to) {
  if (clip.length <= 0.0f || to <= from) return glm::vec3(0.0f);
  return glm::vec3(accumulated(clip, loop, to) - accumulated(clip, loop, from));
}

}  // namespace engine
