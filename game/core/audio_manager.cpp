/*
 * Passes play and stop requests to the explosion source; another type or an unset source is
 * quietly ignored.
 */
#include "game/core/audio_manager.hpp"

void AudioManager::PlaySong(TypeAudio typeofAuido, const std::string& audioClip) {
  if (typeofAuido != TypeAudio::explosion || !_explosion) return;
  _explosion->setClip(audioClip);
  _explosion->play();
}

void AudioManager::StopSong(TypeAudio typeofAuido) {
  if (typeofAuido == TypeAudio::explosion && _explosion) _explosion->stop();
}
