#pragma once
// The outside services of one run of the game, chosen in this one place and handed to the
// runtime as one engine::Services. Headless runs and tests get stand-ins: fake rewarded video,
// a vibration counter, a silent audio device. A front end brings real devices instead; each one
// it does not have keeps its stand-in. Analytics go to the settings' sink (tests) or to a
// JSON-lines file in the data folder, always through one ObservedAnalytics that the trace can
// watch. Reachability answers from the system, and built data is cached in the data folder.
// Identifiers from <data>/services.json reach the services and never the log.
#include <memory>

#include "app/app_settings.hpp"
#include "app/observed_analytics.hpp"
#include "engine/audio/silent_audio_device.hpp"
#include "engine/core/services.hpp"
#include "engine/services/ads.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/reachability.hpp"
#include "engine/services/service_settings.hpp"
#include "engine/services/vibration.hpp"

namespace island {

// Real devices a front end brings; any left null keeps the headless stand-in. Each must outlive
// the app that uses it.
struct ServiceDevices {
  engine::AudioDevice* audio = nullptr;
  engine::AdsService* ads = nullptr;
  engine::VibrationService* vibration = nullptr;
};

class AppServices {
 public:
  // `settings.dataDir` is the resolved data folder; its services.json is read here.
  explicit AppServices(const AppSettings& settings);
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  // What the runtime is handed.
  engine::Services services();
  void useDevices(const ServiceDevices& devices) { devices_ = devices; }

  // Every analytics call the game makes passes through here.
  ObservedAnalytics& analytics() { return analytics_; }
  // Delivers the fake videos' answers that are due; once per frame.
  void tick() { fakeAds_.tick(); }

  // The stand-ins, for scripts and tests; they stay in place but unused where a device is given.
  engine::FakeAds& fakeAds() { return fakeAds_; }
  const engine::CountingVibration& countingVibration() const { return countingVibration_; }
  const engine::SilentAudioDevice& silentAudio() const { return silentAudio_; }
  // The analytics file when the settings name no sink; null otherwise.
  const engine::JsonLinesAnalytics* analyticsFile() const { return analyticsFile_.get(); }

 private:
  AppServices(const AppSettings& settings, const engine::ServiceSettings& identifiers);

  std::unique_ptr<engine::JsonLinesAnalytics> analyticsFile_;  // before analytics_, which uses it
  ObservedAnalytics analytics_;
  engine::SystemReachability reachability_;
  engine::FakeAds fakeAds_;
  engine::CountingVibration countingVibration_;
  engine::SilentAudioDevice silentAudio_;
  std::filesystem::path cacheFolder_;
  ServiceDevices devices_;
};

}  // namespace island
