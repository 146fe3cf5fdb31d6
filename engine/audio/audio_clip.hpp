#pragma once
// A sound by id: a WAV file, or a tone generated when content loads for sounds nobody recorded.
#include <string>
#include <tuple>

#include "engine/content/config_record.hpp"
#include "engine/content/fields.hpp"

namespace engine {

class AudioClip : public ConfigRecord {
 public:
  std::string path;          // WAV relative to the content folder; empty for a tone
  float frequency = 440.0f;  // Hz, for a tone
  float length = 0.25f;      // seconds, for a tone

  bool isTone() const { return path.empty(); }

  static constexpr auto fields() {
    return std::tuple{field("path", &AudioClip::path), field("frequency", &AudioClip::frequency),
                      field("length", &AudioClip::length)};
  }
};

}  // namespace engine
