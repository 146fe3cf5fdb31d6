#pragma once
// Rewarded video on the desktop: a full-screen panel counts down five seconds with a close
// button in its corner. Waiting it out counts as watched; closing it early as cancelled. The
// answer is delivered from tick(), never from inside showRewarded(). While the panel is up it
// takes every press.
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/services/ads.hpp"
#include "engine/ui/rect.hpp"

namespace frontend {

class DesktopAds : public engine::AdsService {
 public:
  static constexpr float kVideoSeconds = 5.0f;

  // A second video while one is showing is refused.
  bool showRewarded(std::string_view placement, std::function<void(bool watched)> done) override;

  bool showing() const { return showing_; }
  // Whole seconds still to wait, rounded up, as the panel shows them.
  int secondsLeft() const;
  const std::string& placement() const { return placement_; }

  // Counts real time, so a video also ends while the game is paused.
  void tick(float unscaledSeconds);
  // A press on the panel: on the close button it cancels the video. True when the panel took it.
  bool press(glm::vec2 position, glm::vec2 screen);

  // The close button's place on a screen of that many pixels (y up).
  static engine::Rect closeButton(glm::vec2 screen);

 private:
  void finish(bool watched);

  bool showing_ = false;
  bool closedEarly_ = false;
  float remaining_ = 0.0f;
  std::string placement_;
  std::function<void(bool)> done_;
};

class Painter;

// Paints the panel over the whole screen.
void paintRewardedVideo(const DesktopAds& ads, Painter& painter, glm::vec2 screen);

}  // namespace frontend
