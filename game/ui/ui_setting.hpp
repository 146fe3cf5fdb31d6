#pragma once
// The settings panel: a button opens it and stops the game, and closes it again; its two
// switches turn the sound and the vibrations on and off for the rest of the run.
#include <tuple>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/toggle.hpp"

class UISetting : public engine::Component {
 public:
  // Shared by the whole game for the run, never saved: every start has both on. Every vibration
  // of the game asks `Vibration` first.
  static inline bool Vibration = true;
  static inline bool Sound = true;

  // Bound to the settings button.
  void SettingButton();
  // The switches' values, stored as they come: true keeps the feature on.
  void SoundSetting(bool off);
  void VibrationSetting(bool off);

  static constexpr auto fields() {
    using C = UISetting;
    return std::tuple{engine::field("_settingBack", &C::_settingBack),
                      engine::field("_soundToggle", &C::_soundToggle),
                      engine::field("_vibrationToggle", &C::_vibrationToggle)};
  }
  static constexpr auto methods() {
    return std::tuple{engine::method("SettingButton", &UISetting::SettingButton)};
  }

 protected:
  void onStart() override;
  void onDestroy() override;

  engine::Ref<engine::Entity> _settingBack;  // the panel
  // The panel's switches; each shows the run's setting when the panel's world starts.
  engine::Ref<engine::Toggle> _soundToggle;
  engine::Ref<engine::Toggle> _vibrationToggle;
};
