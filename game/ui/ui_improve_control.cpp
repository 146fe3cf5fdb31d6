/*
 * Deals random improvements to the cards and plays the window's opening. RandomBoost draws first,
 * so the cards hold their offers before anything appears, then starts Open with the number filled.
 * Open stops the game and brings in shade, banner and cards in turn on unscaled time. The game is
 * resumed by the card that gets pressed, not here.
 */
#include "game/ui/ui_improve_control.hpp"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/entity.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/core/time_manager.hpp"

void UIImproveControl::RandomBoost() {
  const std::size_t shownCards = DrawCards();
  entity().setActive(true);
  // A repeated call replaces the running opening, so cards are not revealed by two routines at
  // once.
  stopRoutine(opening_);
  opening_ = startRoutine(Open(shownCards));
}

// Each card takes a different outfit record. Records without entries are passed over, and cards
// left without a record stay hidden, rather than reading past the authored lists.
std::size_t UIImproveControl::DrawCards() {
  // A copy, since drawn records are erased from it and the authored list has to survive for the
  // next draw.
  std::vector<const OutfitConfigSO*> working = _outfitConfgis;
  engine::Random& random = world().runtime().random();
  std::size_t filled = 0;
  for (const auto& card : _uiImprove) {
    if (!card) continue;
    const OutfitConfigSO* record = nullptr;
    while (record == nullptr && !working.empty()) {
      // The upper bound is exclusive: three records give 0 to 2. If 1 is drawn, it is erased and
      // the next card picks from the remaining two, so one list entry does not serve two cards.
      const int index = random.rangeInt(0, static_cast<int>(working.size()));
      const OutfitConfigSO* candidate = working[static_cast<std::size_t>(index)];
      working.erase(working.begin() + index);
      if (candidate != nullptr && !candidate->improves.empty()) record = candidate;
    }
    // The records have run out, so later cards would find none either.
    if (record == nullptr) break;
    const int a = random.rangeInt(0, static_cast<int>(record->improves.size()));
    const OutfitConfigSO::ImproveData& entry = record->improves[static_cast<std::size_t>(a)];
    if (entry.data == nullptr) break;
    const Outfit::Data offer(record->typeofOutfit, record->typeofWeapon, entry.data->typeofImprove,
                             1, entry.baseAmount, entry.data->improveAmount);
    card->UpdateInfo(offer, *entry.data, entity());
    ++filled;
  }
  // Cards are filled in list order without gaps among the assigned ones, which is why Open can
  // take this count and reveal that many from the front.
  return filled;
}

engine::Routine UIImproveControl::Open(std::size_t shownCards) {
  auto& tweens = world().system<engine::TweenManager>();
  if (_timeManager != nullptr) _timeManager->Stop();
  // Clears what an earlier opening left visible, including cards that get no offer this time.
  for (const auto& card : _uiImprove) {
    if (card) card->entity().setActive(false);
  }
  if (_lvlUpBackground) _lvlUpBackground->entity().setActive(false);
  if (_background) _background->entity().setActive(false);

  if (_background) {
    const glm::vec4 color = _background->color();
    // Made transparent before it is switched on, so the shade does not flash at full strength; the
    // tween then returns to the colour read above.
    _background->setColor(glm::vec4(color.r, color.g, color.b, 0.0f));
    tweens
        .tweenColor(*_background, &engine::Image::color, &engine::Image::setColor, color,
                    kFadeDuration)
        .unscaled();
    _background->entity().setActive(true);
  }
  co_await engine::WaitUnscaledSeconds{kShadeLead};

  if (_lvlUpBackground) {
    const glm::vec4 color = _lvlUpBackground->color();
    _lvlUpBackground->setColor(glm::vec4(color.r, color.g, color.b, 0.0f));
    tweens
        .tweenColor(*_lvlUpBackground, &engine::Image::color, &engine::Image::setColor, color,
                    kFadeDuration)
        .unscaled();
    engine::Transform& banner = _lvlUpBackground->transform();
    const glm::vec3 position = banner.localPosition();
    // Starts the banner offset by kBannerRise on y and slides it back to the position read above,
    // so its resting place stays as authored.
    banner.setLocalPosition(position + glm::vec3(0.0f, kBannerRise, 0.0f));
    tweens.moveLocalTo(banner, position, kFadeDuration).unscaled();
    _lvlUpBackground->entity().setActive(true);
  }

  std::size_t shown = 0;
  for (const auto& card : _uiImprove) {
    if (shown == shownCards) break;
    if (!card) continue;
    // Waited before each card, the first included: with three cards the last appears three
    // intervals after the banner.
    co_await engine::WaitUnscaledSeconds{kCardInterval};
    // The card may have been destroyed during the wait, so the earlier check no longer holds.
    if (!card) continue;
    tweens.punchScale(card->transform(), glm::vec3(kCardPunch), kFadeDuration, kCardVibrato, 1.0f)
        .unscaled();
    card->entity().setActive(true);
    ++shown;
  }
}
