/*
 * Gathers the services of one run and hands out pointers to them. The public constructor reads the
 * identifiers once and delegates, so the analytics file and the fake ads are set up from the same
 * values. What services() returns points into this object or at the devices last given to
 * useDevices, so it must not outlive them, and devices given later need a fresh call.
 */
#include "app/app_services.hpp"

namespace island {

namespace {

std::unique_ptr<engine::JsonLinesAnalytics> analyticsFileFor(
    const AppSettings& settings, const engine::ServiceSettings& identifiers) {
  // Null tells the constructor to wrap the caller's sink instead, so no file object exists beside
  // it.
  if (settings.analytics != nullptr) return nullptr;
  auto file = std::make_unique<engine::JsonLinesAnalytics>(settings.dataDir / "analytics.jsonl");
  file->setDestination(identifiers.analyticsKey, identifiers.analyticsEndpoint);
  return file;
}

}  // namespace

AppServices::AppServices(const AppSettings& settings)
    : AppServices(settings,
                  engine::loadServiceSettings(engine::serviceSettingsFile(settings.dataDir))) {}

AppServices::AppServices(const AppSettings& settings, const engine::ServiceSettings& identifiers)
    : analyticsFile_(analyticsFileFor(settings, identifiers)),
      analytics_(settings.analytics != nullptr ? *settings.analytics : *analyticsFile_),
      cacheFolder_(settings.dataDir / "cache") {
  fakeAds_.setUnitId(identifiers.rewardedVideoUnitId);
}

engine::Services AppServices::services() {
  engine::Services services;
  services.analytics = &analytics_;
  services.ads = devices_.ads != nullptr ? devices_.ads : &fakeAds_;
  services.reachability = &reachability_;
  services.vibration = devices_.vibration != nullptr ? devices_.vibration : &countingVibration_;
  services.audio = devices_.audio != nullptr ? devices_.audio : &silentAudio_;
  services.cacheFolder = cacheFolder_;
  return services;
}

}  // namespace island
