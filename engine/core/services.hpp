#pragma once
// The outside services a running game talks to. The app owns them; worlds and components borrow.
namespace engine {

class AnalyticsService;
class AdsService;
class ReachabilityService;
class VibrationService;

struct Services {
  AnalyticsService* analytics = nullptr;
  AdsService* ads = nullptr;
  ReachabilityService* reachability = nullptr;
  VibrationService* vibration = nullptr;
};

}  // namespace engine
