/*
 * Declares a component that plays effects by clip name, choosing the audio source from the
 * requested type.
 */
#pragma once
// The world's one sound channel for effects.
#include <string>
#include <tuple>

#include "engine/audio/audio_source.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "game/core/enums.hpp"

class AudioManager : public engine::Component {
 public:
  void PlaySong(TypeAudio typeofAuido, const std::string& audioClip);
  void StopSong(TypeAudio typeofAuido);

  static constexpr auto fields() {
    // Content refers to the sources by these strings, so they must change together with it.
    return std::tuple{engine::field("_explosion", &AudioManager::_explosion),
                      engine::field("_background", &AudioManager::_background)};
  }

 private:
  // Shared by successive effects: each accepted PlaySong() replaces the clip set before.
  engine::Ref<engine::AudioSource> _explosion;
  engine::Ref<engine::AudioSource> _background;
};
