/*
 * Simulates a rewarded video as a countdown with a single pending callback. showRewarded() stores
 * the request, press() can mark it closed early, and tick() ends it either way through finish(),
 * which reports whether it was watched.
 */
#include "frontend/ads/desktop_ads.hpp"

#include <algorithm>
#include <cmath>

namespace frontend {

bool DesktopAds::showRewarded(std::string_view placement, std::function<void(bool)> done) {
  if (showing_ || !done) return false;
  showing_ = true;
  closedEarly_ = false;
  remaining_ = kVideoSeconds;
  placement_ = placement;
  done_ = std::move(done);
  return true;
}

int DesktopAds::secondsLeft() const {
  return static_cast<int>(std::ceil(std::max(remaining_, 0.0f)));
}

void DesktopAds::tick(float unscaledSeconds) {
  if (!showing_) return;
  // Tested before the countdown, so a close pressed ahead of the final tick still counts as
  // cancelled.
  if (closedEarly_) {
    finish(false);
    return;
  }
  remaining_ -= std::max(unscaledSeconds, 0.0f);
  if (remaining_ <= 0.0f) finish(true);
}

bool DesktopAds::press(glm::vec2 position, glm::vec2 screen) {
  if (!showing_) return false;
  if (closeButton(screen).contains(position)) closedEarly_ = true;
  return true;
}

engine::Rect DesktopAds::closeButton(glm::vec2 screen) {
  // On 1920 by 1080 the side is 129.6 pixels and the margin 38.88; small screens keep 48.
  const float side = std::max(48.0f, 0.12f * std::min(screen.x, screen.y));
  const float margin = side * 0.3f;
  return {{screen.x - margin - side, screen.y - margin - side},
          {screen.x - margin, screen.y - margin}};
}

void DesktopAds::finish(bool watched) {
  showing_ = false;
  // Taken out first: the callback may show the next video.
  auto done = std::move(done_);
  done_ = nullptr;
  done(watched);
}

}  // namespace frontend
