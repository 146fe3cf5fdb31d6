#pragma once
// Opens the speakers through the first of SDL's sound drivers that has a working output, quietly.
// SDL on its own settles on the first driver that loads, which on a machine without a sound
// server or card is ALSA, and ALSA then writes a dozen lines about the missing card to stderr.
// Here each output driver is tried in SDL's order with ALSA's error lines silenced, and the
// drivers that cannot give sound to the speakers are left out: "disk" (writes a file), "dummy",
// and "sndio" (which on Linux goes through ALSA again and writes its own failure to stderr).
// When SDL_AUDIODRIVER names a driver, that choice stands.
#include <SDL.h>

#include <string>
#include <string_view>

namespace frontend {

// While it lives, the ALSA library (when SDL can load it) reports its errors to nobody. The
// error handler is the library's own, one for the process; the previous, default one is put back.
class QuietAlsa {
 public:
  QuietAlsa();
  ~QuietAlsa();
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  void* library_ = nullptr;
};

// Whether the automatic choice tries `driver` for the speakers.
bool triedForSpeakers(std::string_view driver);

// The opened device, or 0 with what each driver said in `problems`. Call with the audio
// subsystem initialised, and with ALSA kept quiet for as long as the device is open.
SDL_AudioDeviceID openSpeakers(const SDL_AudioSpec& want, SDL_AudioSpec& have,
                               std::string& problems);

}  // namespace frontend
