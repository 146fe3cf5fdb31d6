/*
 * Ties the settings panel and its two switches to the stored sound and vibration values. The
 * switches are first set from those values and then listened to, so changes flow only from switch
 * to value afterwards, until destruction ends the listening.
 */
#include "game/ui/ui_setting.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/world.hpp"

void UISetting::onStart() {
  if (_settingBack) _settingBack->setActive(false);
  // A world loaded later in the run must not show a switch as on while its setting is off.
  if (_soundToggle) {
    _soundToggle->setIsOnWithoutNotify(Sound);
    _soundToggle->onValueChanged.subscribe(this, &UISetting::SoundSetting);
  }
  if (_vibrationToggle) {
    _vibrationToggle->setIsOnWithoutNotify(Vibration);
    _vibrationToggle->onValueChanged.subscribe(this, &UISetting::VibrationSetting);
  }
}

void UISetting::onDestroy() {
  if (_soundToggle) _soundToggle->onValueChanged.unsubscribe(this, &UISetting::SoundSetting);
  if (_vibrationToggle) {
    _vibrationToggle->onValueChanged.unsubscribe(this, &UISetting::VibrationSetting);
  }
}

void UISetting::SettingButton() {
  if (!_settingBack || !world().hasRuntime()) return;
  // Read once before anything changes, as both steps depend on it: an open panel gives time scale
  // 1 and hides, a closed one gives 0 and shows.
  const bool open = _settingBack->activeSelf();
  world().runtime().time().setTimeScale(open ? 1.0f : 0.0f);
  _settingBack->setActive(!open);
}

void UISetting::SoundSetting(bool off) {
  // Despite the parameter's name, true means sound on and sets the volume to 1.
  Sound = off;
  world().system<engine::AudioSystem>().setGlobalVolume(Sound ? 1.0f : 0.0f);
}

void UISetting::VibrationSetting(bool off) {
  Vibration = off;
}
