#pragma once
// Rewarded video, with a substitute when no video is ready.
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/secret.hpp"

namespace engine {

class AdsService {
 public:
  virtual ~AdsService() = default;
  // True when a video is being shown; then `done` arrives later, once, on the main thread, and
  // never from inside this call. False means no video and no callback.
  virtual bool showRewarded(std::string_view placement, std::function<void(bool watched)> done) = 0;
};

enum class FakeAdsOutcome { unavailable, watched, cancelled };

// Stands in for the advertising service in headless runs and tests. The game loop calls tick()
// once per frame; it counts frames, not game time, so a video also ends while the game is paused.
class FakeAds : public AdsService {
 public:
  // The callback arrives on the delayFrames-th tick after the call (at the earliest the first).
  explicit FakeAds(FakeAdsOutcome outcome = FakeAdsOutcome::watched, int delayFrames = 1);

  bool showRewarded(std::string_view placement, std::function<void(bool watched)> done) override;
  // Delivers the callbacks that are due. Callbacks may show another video; they must not tick.
  void tick();

  // The unit a video is asked for, from the service settings. The fake answers as scripted
  // whether it is set or not, so headless runs need no settings file.
  void setUnitId(Secret unitId) { unitId_ = std::move(unitId); }
  const Secret& unitId() const { return unitId_; }

  void setOutcome(FakeAdsOutcome outcome) { outcome_ = outcome; }
  void setDelayFrames(int delayFrames) { delayFrames_ = delayFrames; }
  std::size_t pendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    int framesLeft;
    bool watched;
    std::function<void(bool)> done;
  };

  FakeAdsOutcome outcome_;
  int delayFrames_;
  Secret unitId_;
  std::vector<Pending> pending_;
  std::vector<Pending> due_;  // kept between ticks so that delivering does not allocate
};

}  // namespace engine
