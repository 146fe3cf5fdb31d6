// A finger on the screen. Pointer steps go through the canvas input like a finger would, so
// shades block them.
#include "app/scenario_actions.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas_input.hpp"
#include "engine/ui/canvas_system.hpp"
#include "engine/ui/floating_joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/toggle.hpp"

namespace island {

namespace {

// The frames a pointer step holds for: its "seconds", or its "frames" (1 by default).
void holdFor(ScenarioSession& session, const StepArgs& step) {
  // "seconds" wins when a step has both members, and a step with neither holds for a single frame.
  if (step.has("seconds")) {
    session.runSeconds(step.number("seconds", 0.0));
  } else {
    session.runFrames(step.integer("frames", 1));
  }
}

}  // namespace

namespace actions {

// Presses at the centre of the joystick's area, then drags by x and y, which are multiples of
// handleRangePixels(): with a range of 80, an x of 0.5 puts the finger 40 pixels from the centre.
std::string stick(ScenarioSession& session, const StepArgs& step) {
  engine::World* world = session.world();
  if (world == nullptr) return "there is no world";
  engine::FloatingJoystick* stick = world->findFirst<engine::FloatingJoystick>();
  if (stick == nullptr) return "there is no active joystick";
  auto& input = world->system<engine::CanvasInput>();
  const glm::vec2 screen = world->system<engine::CanvasSystem>().screenSize();
  const glm::vec2 centre = stick->area(screen).centre();
  const glm::vec2 offset{static_cast<float>(step.number("x", 0.0)),
                         static_cast<float>(step.number("y", 0.0))};
  const bool lift = step.boolean("release", true);
  input.pointerDown(0, centre);
  // The press gets a frame of its own, so the game has seen the finger at the centre before the
  // drag moves it.
  session.app()->frame(session.dt());
  input.pointerMove(0, centre + offset * stick->handleRangePixels());
  holdFor(session, step);
  // The position must be stored before release() is called, since that lifts the finger here and
  // refuses when nothing is stored. With "release" false it stays set for a later step.
  session.heldPointer() = centre + offset * stick->handleRangePixels();
  if (lift) return release(session, step);
  return {};
}

std::string release(ScenarioSession& session, const StepArgs&) {
  engine::World* world = session.world();
  if (world == nullptr) return "there is no world";
  // A reference, so the reset below clears the session's own state and a second release reports
  // that no finger is down.
  std::optional<glm::vec2>& held = session.heldPointer();
  if (!held) return "no finger is down";
  world->system<engine::CanvasInput>().pointerUp(0, *held);
  held.reset();
  // Without this frame the lift would still be waiting when the next step looks at the game.
  session.app()->frame(session.dt());
  return {};
}

std::string tap(ScenarioSession& session, const StepArgs& step) {
  engine::World* world = session.world();
  if (world == nullptr) return "there is no world";
  world->system<engine::CanvasInput>().tap(
      {static_cast<float>(step.number("x", 0.0)), static_cast<float>(step.number("y", 0.0))});
  session.app()->frame(session.dt());
  return {};
}

std::string click(ScenarioSession& session, const StepArgs& step) {
  std::string problem;
  engine::Entity* entity = stepEntity(session, step, problem);
  // The lookup gives null both without a world and for an entity it cannot find, so the world is
  // asked again to choose the message.
  if (entity == nullptr) return session.world() == nullptr ? "there is no world" : problem;
  auto* rect = entity->getComponent<engine::RectTransform>();
  if (rect == nullptr) return "'" + entity->path() + "' is not on a canvas";
  engine::World& world = *session.world();
  // Layout runs before the rectangle is read, so the tap goes to where the element is now and not
  // to where an earlier layout had put it.
  world.system<engine::CanvasSystem>().layout();
  world.system<engine::CanvasInput>().tap(rect->screenRect().centre());
  session.app()->frame(session.dt());
  return {};
}

std::string toggle(ScenarioSession& session, const StepArgs& step) {
  std::string problem;
  engine::Entity* entity = stepEntity(session, step, problem);
  if (entity == nullptr) return session.world() == nullptr ? "there is no world" : problem;
  if (entity->getComponent<engine::RectTransform>() == nullptr) {
    return "'" + entity->path() + "' is not on a canvas";
  }
  auto* toggle = entity->getComponent<engine::Toggle>();
  if (toggle == nullptr) return "'" + entity->path() + "' has no toggle";
  // A toggle already in the wanted state is left alone, as a tap would flip it away; no frame runs
  // in that case.
  if (toggle->isOn() == step.boolean("on", true)) return {};
  // click() finds the entity again from the same step. Success means that the tap was sent; the
  // state afterwards is for an expectation to check.
  return click(session, step);
}

}  // namespace actions

}  // namespace island
