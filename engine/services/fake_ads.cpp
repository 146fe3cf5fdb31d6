/*
 * Plays scripted video outcomes by queueing each accepted request with a frame countdown, which
 * tick() runs down before calling back.
 */
#include <algorithm>
#include <utility>

#include "engine/services/ads.hpp"

namespace engine {

FakeAds::FakeAds(FakeAdsOutcome outcome, int delayFrames)
    : outcome_(outcome), delayFrames_(delayFrames) {}

bool FakeAds::showRewarded(std::string_view, std::function<void(bool watched)> done) {
  if (outcome_ == FakeAdsOutcome::unavailable) return false;
  // The outcome is fixed here, so a later setOutcome() does not change a waiting video.
  pending_.push_back(
      {std::max(delayFrames_, 1), outcome_ == FakeAdsOutcome::watched, std::move(done)});
  return true;
}

void FakeAds::tick() {
  if (pending_.empty()) return;
  // Move the due ones out first: a callback may start another video, which must wait its turn.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (--pending_[i].framesLeft <= 0) {
      due_.push_back(std::move(pending_[i]));
    } else {
      // Closes the gaps in place, keeping request order; the test avoids moving an entry onto
      // itself.
      if (kept != i) pending_[kept] = std::move(pending_[i]);
      ++kept;
    }
  }
  pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(kept), pending_.end());
  for (Pending& p : due_)
    if (p.done) p.done(p.watched);
  due_.clear();
}

}  // namespace engine
