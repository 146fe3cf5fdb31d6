#pragma once
#include <filesystem>

// The outside services a running game talks to. The app owns them; worlds and components borrow.
namespace engine {

class AnalyticsService;
class AdsService;
class AudioDevice;
class ReachabilityService;
class VibrationService;

struct Services {
  AnalyticsService* analytics = nullptr;
  AdsService* ads = nullptr;
  ReachabilityService* reachability = nullptr;
  VibrationService* vibration = nullptr;
  // The sound output every world plays through; its global volume outlives world loads.
  AudioDevice* audio = nullptr;
  // Where built data that is slow to make (navigation meshes) is kept between runs.
  std::filesystem::path cacheFolder;
};

}  // namespace engine
