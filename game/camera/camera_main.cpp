/*
 * Hands the camera's own config to the unit base once Main::onCreate() has run.
 */
#include "game/camera/camera_main.hpp"

void CameraMain::onCreate() {
  Main::onCreate();
  setBaseUnitConfigSO(_cameraConfigSO);
}
