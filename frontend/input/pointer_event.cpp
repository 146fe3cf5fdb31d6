/*
 * Translates SDL mouse and touch events into pointer events in drawable pixels, and yields nothing
 * for events that do not concern the canvas. Both kinds of position pass through the same
 * conversion, so they agree on high-density screens.
 */
#include "frontend/input/pointer_event.hpp"

#include <glm/common.hpp>

namespace frontend {

glm::vec2 toScreenPixels(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  // The window size is raised to at least 1 so that an empty window does not divide by zero. With
  // an 800x600 window and a 1600x1200 drawable, point (100, 50) scales to (200, 100) and flips to
  // (200, 1100).
  const glm::vec2 scale =
      glm::vec2(drawableSize) / glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
  const glm::vec2 pixels = windowPoint * scale;
  return {pixels.x, static_cast<float>(drawableSize.y) - pixels.y};
}

std::optional<PointerEvent> pointerEventOf(const SDL_Event& event, glm::ivec2 windowSize,
                                           glm::ivec2 drawableSize) {
  const auto mouseAt = [&](int x, int y) {
    return toScreenPixels({static_cast<float>(x), static_cast<float>(y)}, windowSize, drawableSize);
  };
  const auto fingerAt = [&](float x, float y) {
    // Touch positions come as fractions of the window.
    return toScreenPixels(glm::vec2(x, y) * glm::vec2(windowSize), windowSize, drawableSize);
  };
  // Finger ids are large and arbitrary; folding them keeps pointer numbers small and clear of
  // the mouse's 0 and the keyboard's pointer.
  const auto fingerPointer = [](SDL_FingerID id) {
    // Results lie in 1 to 64: id 130 gives 3. The unsigned cast keeps a negative id from giving a
    // negative remainder, and the same id gives the same number for down, move and up.
    return 1 + static_cast<int>(static_cast<unsigned long long>(id) % 64);
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      return PointerEvent{event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::down : PointerPhase::up,
                          0, mouseAt(event.button.x, event.button.y)};
    case SDL_MOUSEMOTION:
      // `state` is a mask of held buttons, so a drag with only the right button is dropped.
      if (event.motion.which == SDL_TOUCH_MOUSEID || (event.motion.state & SDL_BUTTON_LMASK) == 0) {
        break;
      }
      return PointerEvent{PointerPhase::move, 0, mouseAt(event.motion.x, event.motion.y)};
    case SDL_FINGERDOWN:
      return PointerEvent{PointerPhase::down, fingerPointer(event.tfinger.fingerId),
                          fingerAt(event.tfinger.x, event.tfinger.y)};
    case SDL_FINGERMOTION:
      return PointerEvent{PointerPhase::move, fingerPointer(event.tfinger.fingerId),
                          fingerAt(event.tfinger.x, event.tfinger.y)};
    case SDL_FINGERUP:
      return PointerEvent{PointerPhase::up, fingerPointer(event.tfinger.fingerId),
                          fingerAt(event.tfinger.x, event.tfinger.y)};
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace frontend
