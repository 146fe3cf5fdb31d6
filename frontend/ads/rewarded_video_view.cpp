/*
 * Draws the countdown panel from the ad's current state: a dark cover, a title, the seconds left
 * and a close button. It keeps no state and draws nothing while no video is showing.
 */
#include <array>
#include <cstdio>

#include "frontend/ads/desktop_ads.hpp"
#include "frontend/canvas/painter.hpp"

namespace frontend {

void paintRewardedVideo(const DesktopAds& ads, Painter& painter, glm::vec2 screen) {
  if (!ads.showing()) return;
  const engine::Rect whole{{0.0f, 0.0f}, screen};
  painter.rect(whole, {0.05f, 0.05f, 0.08f, 0.94f});
  const float unit = std::min(screen.x, screen.y);
  // Title and number share this band, aligned to its top and bottom edges.
  const engine::Rect middle{{0.0f, screen.y * 0.35f}, {screen.x, screen.y * 0.65f}};
  painter.text(middle, "Rewarded video", unit * 0.08f, {1.0f, 1.0f, 1.0f, 1.0f},
               engine::TextAlignment::upperCenter, true);
  std::array<char, 32> seconds{};
  std::snprintf(seconds.data(), seconds.size(), "%d", ads.secondsLeft());
  painter.text(middle, seconds.data(), unit * 0.22f, {1.0f, 0.85f, 0.3f, 1.0f},
               engine::TextAlignment::lowerCenter, false);
  // The same rectangle press() tests, so the drawn button and the area that reacts agree.
  const engine::Rect close = DesktopAds::closeButton(screen);
  painter.rect(close, {1.0f, 1.0f, 1.0f, 0.18f});
  painter.text(close, "X", close.size().y * 0.6f, {1.0f, 1.0f, 1.0f, 1.0f},
               engine::TextAlignment::middleCenter, false);
}

}  // namespace frontend
