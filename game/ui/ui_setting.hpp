#pragma once
// The settings window's switches, shared by the whole game for the run. Only the vibration switch
// is here so far; the window itself, its panel and the sound switch come with the windows work.
class UISetting {
 public:
  UISetting() = delete;

  // True keeps vibration on; every start begins with it on (reset with the run's state).
  static inline bool Vibration = true;
};
