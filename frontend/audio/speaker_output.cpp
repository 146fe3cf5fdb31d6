/*
 * Walks SDL's audio drivers until one opens an output device, and mutes ALSA's error printing
 * while a QuietAlsa object exists. A failed attempt adds one "driver: reason" entry to the
 * caller's text and the walk goes on, so that text can be filled even when a later driver
 * succeeds. The guard has to exist before openSpeakers runs, since ALSA would print during the
 * attempts themselves.
 */
#include "frontend/audio/speaker_output.hpp"

#include <dlfcn.h>

namespace frontend {

namespace {

// ALSA's handler type: snd_lib_error_handler_t in <alsa/error.h>.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

SetAlsaErrorHandler setHandlerOf(void* library) {
  if (library == nullptr) return nullptr;
  return reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
}

void note(std::string& problems, std::string_view driver, const char* problem) {
  if (!problems.empty()) problems += "; ";
  problems.append(driver).append(": ").append(problem);
}

}  // namespace

// The same soname SDL loads, so this is the very library SDL's ALSA driver talks to.
QuietAlsa::QuietAlsa() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
  if (SetAlsaErrorHandler set = setHandlerOf(library_)) set(&ignoreAlsaError);
}

QuietAlsa::~QuietAlsa() {
  if (library_ == nullptr) return;
  // A null handler brings back ALSA's default one. This has to come before dlclose, which may
  // unload the library that `set` points into.
  if (SetAlsaErrorHandler set = setHandlerOf(library_)) set(nullptr);
  dlclose(library_);
}

bool triedForSpeakers(std::string_view driver) {
  return driver != "disk" && driver != "dummy" && driver != "sndio";
}

SDL_AudioDeviceID openSpeakers(const SDL_AudioSpec& want, SDL_AudioSpec& have,
                               std::string& problems) {
  const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
  // An empty variable counts as unset. A named driver gets no fallback: if it fails, the result is
  // 0.
  if (chosen != nullptr && *chosen != '\0') {
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) note(problems, chosen, SDL_GetError());
    return device;
  }
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const char* driver = SDL_GetAudioDriver(i);
    if (!triedForSpeakers(driver)) continue;
    // SDL_AudioInit shuts down the driver of the previous round before it starts this one.
    if (SDL_AudioInit(driver) != 0) {
      note(problems, driver, SDL_GetError());
      continue;
    }
    if (const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0)) {
      return device;
    }
    note(problems, driver, SDL_GetError());
  }
  return 0;
}

}  // namespace frontend
