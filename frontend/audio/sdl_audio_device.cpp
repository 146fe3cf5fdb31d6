/*
 * Connects the game's sound calls to a Mixer that is driven either by SDL's callback or, without
 * an output, by pump(). play() looks the clip up in a cache, decoding it on first use, then hands
 * it to the mixer. Calls that reach the mixer from the game side take the Lock, since the callback
 * uses the same mixer; the clip cache needs none because the callback never touches it.
 */
#include "frontend/audio/sdl_audio_device.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/log.hpp"
#include "frontend/audio/speaker_output.hpp"

namespace frontend {

SdlAudioDevice::SdlAudioDevice(ClipLookup findClip, std::filesystem::path contentDir,
                               bool openOutput)
    : findClip_(std::move(findClip)), contentDir_(std::move(contentDir)) {
  if (!openOutput) return;
  SDL_AudioSpec want{};
  want.freq = sampleRate_;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants.
  std::string problems;
  device_ = openSpeakers(want, have, problems);
  if (device_ == 0) {
    engine::log::info("No sound output, the game plays silently ({})", problems);
    return;
  }
  // SDL opens devices paused; the callback does not run until this call.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  // Closed here because the callback uses mixer_, and members are destroyed only after this body
  // has run.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlAudioDevice::callback(void* self, Uint8* stream, int bytes) {
  auto& device = *static_cast<SdlAudioDevice*>(self);
  // A stereo frame is two floats, 8 bytes, so 8192 bytes make 1024 frames.
  const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
  device.mixer_.mix(reinterpret_cast<float*>(stream), frames);
}

engine::AudioDevice::Voice SdlAudioDevice::play(std::string_view id, float volume, bool loop) {
  // Fetched before locking, so reading and decoding a file does not hold up the callback.
  std::shared_ptr<const ClipSamples> samples = clip(id);
  Lock lock(device_);
  return mixer_.play(std::move(samples), volume, loop);
}

void SdlAudioDevice::stop(Voice voice) {
  Lock lock(device_);
  mixer_.stop(voice);
}

void SdlAudioDevice::setVolume(Voice voice, float volume) {
  Lock lock(device_);
  mixer_.setVolume(voice, volume);
}

bool SdlAudioDevice::isPlaying(Voice voice) const {
  Lock lock(device_);
  return mixer_.isPlaying(voice);
}

void SdlAudioDevice::setGlobalVolume(float volume) {
  Lock lock(device_);
  mixer_.setGlobalVolume(volume);
}

float SdlAudioDevice::globalVolume() const {
  Lock lock(device_);
  return mixer_.globalVolume();
}

void SdlAudioDevice::pump(float seconds) {
  // With a device open the callback already advances the voices; pumping too would run them at
  // double speed. Without one there is no callback, so no lock is needed below.
  if (device_ != 0 || seconds <= 0.0f) return;
  owedFrames_ += static_cast<double>(seconds) * sampleRate_;
  // The fraction of a frame is carried over: 480.48 owed frames mix 480 and leave 0.48, so short
  // game frames do not make the voices drift behind.
  const auto frames = static_cast<std::size_t>(owedFrames_);
  owedFrames_ -= static_cast<double>(frames);
  if (scratch_.size() < frames * 2) scratch_.resize(frames * 2);
  mixer_.mix(scratch_.data(), frames);
}

std::shared_ptr<const ClipSamples> SdlAudioDevice::clip(std::string_view id) {
  if (auto it = clips_.find(id); it != clips_.end()) return it->second;
  ClipSamples samples;
  if (const engine::AudioClip* record = findClip_ ? findClip_(id) : nullptr) {
    samples = decode(*record);
  } else {
    engine::log::warn("No sound clip '{}'; it plays as silence", id);
  }
  // Failures are cached as empty clips too, so a missing or unreadable sound is looked up and
  // warned about once per id.
  auto shared = std::make_shared<const ClipSamples>(std::move(samples));
  clips_.emplace(std::string(id), shared);
  return shared;
}

ClipSamples SdlAudioDevice::decode(const engine::AudioClip& record) const {
  if (record.isTone()) return generateTone(record.frequency, record.length, sampleRate_);
  const std::filesystem::path file = contentDir_ / record.path;
  SDL_AudioSpec wav{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(file.string().c_str(), &wav, &buffer, &length) == nullptr) {
    engine::log::warn("The sound {} cannot be read: {}", file.string(), SDL_GetError());
    return {};
  }
  ClipSamples out;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 2, sampleRate_) >=
      0) {
    // SDL converts in place and may need more room than the source on the way, hence len_mult
    // times its length.
    std::vector<Uint8> work(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    // When the WAV already has the wanted format nothing is converted, and the size is len rather
    // than len_cvt. If conversion fails, the clip stays empty and plays as silence.
    if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
      const auto bytes = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
      out.samples.resize(bytes / sizeof(float));
      std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(float));
    }
  }
  SDL_FreeWAV(buffer);
  return out;
}

}  // namespace frontend
