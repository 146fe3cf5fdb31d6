#pragma once
// Mouse buttons and touches as the canvas takes them: one pointer per finger (the mouse is
// pointer 0), positions in drawable pixels with the origin at the bottom-left, y up.
#include <SDL.h>

#include <optional>

#include <glm/vec2.hpp>

namespace frontend {

enum class PointerPhase { down, move, up };

struct PointerEvent {
  PointerPhase phase = PointerPhase::down;
  int pointer = 0;
  glm::vec2 position{0.0f};
};

// The pointer the arrow and WASD keys steer the joystick with.
inline constexpr int kKeyboardPointer = 99;

// Window points (origin top-left, y down) to drawable pixels (origin bottom-left, y up).
glm::vec2 toScreenPixels(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize);

// The pointer event an SDL event stands for, if any. Mouse motion counts only while the left
// button is held; mouse events SDL made up from touches are left out, the touches themselves
// come through.
std::optional<PointerEvent> pointerEventOf(const SDL_Event& event, glm::ivec2 windowSize,
                                           glm::ivec2 drawableSize);

}  // namespace frontend
