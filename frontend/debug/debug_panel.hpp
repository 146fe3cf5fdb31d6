#pragma once
// The developer's panel (F1): frame time graph and frame rate, the drawing switches, the time
// scale, and buttons to reload the world and clear the saved data. Hidden, it costs nothing.
#include <SDL.h>

#include <string_view>

#include "frontend/debug/debug_panel_actions.hpp"
#include "frontend/debug/frame_timer.hpp"
#include "frontend/gl/shader_program.hpp"
#include "frontend/render/frame_stats.hpp"
#include "frontend/render/render_toggles.hpp"

namespace engine {
class Time;
}

namespace frontend {

class DebugPanel {
 public:
  DebugPanel(SDL_Window* window, SDL_GLContext context, GlslDialect dialect);
  ~DebugPanel();
  DebugPanel(const DebugPanel&) = delete;
  DebugPanel& operator=(const DebugPanel&) = delete;

  bool visible() const { return visible_; }
  void toggle() { visible_ = !visible_; }

  // Feeds the event to the panel; true when the panel keeps it from the game.
  bool handle(const SDL_Event& event);
  // Whether a panel field has the keyboard, so keys must not steer the joystick too.
  bool wantsKeyboard() const;

  void draw(FrameTimer& timer, const FrameStats& stats, RenderToggles& toggles, engine::Time& time,
            const DebugActions& actions, std::string_view worldName);

 private:
  bool visible_ = false;
};

}  // namespace frontend
