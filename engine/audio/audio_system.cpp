#include "engine/audio/audio_system.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(&world) {}

// Chosen lazily so that a binding made by an installer is seen even when this system was made
// before the world started; otherwise the runtime's device, otherwise a silent one of its own.
AudioDevice& AudioSystem::device() {
  if (device_ == nullptr) {
    device_ = world_->container().resolve<AudioDevice>();
    if (device_ == nullptr && world_->hasRuntime()) device_ = world_->runtime().services().audio;
    if (device_ == nullptr) device_ = &fallback_;
  }
  return *device_;
}

void AudioSystem::setGlobalVolume(float volume) {
  device().setGlobalVolume(std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace engine
