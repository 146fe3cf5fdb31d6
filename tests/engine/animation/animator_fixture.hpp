#pragma once
// A world with one animated unit, a controller filled in code, and components that write the
// clip events they receive to the test's journal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "../support/runtime_fixture.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/component_type_maker.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"

namespace engine::animation_test {

// Receives the clip events "Begin", "Hit" and "End" and writes "label:Method".
class EventLog : public Component {
 public:
  std::string label;
  test_support::Journal* journal = nullptr;
  // Runs after the call is written down, to act from inside the event.
  std::function<void(std::string_view method)> reaction;

  void Begin() { note("Begin"); }
  void Hit() { note("Hit"); }
  void End() { note("End"); }

  static constexpr auto methods() {
    return std::tuple{method("Begin", &EventLog::Begin), method("Hit", &EventLog::Hit),
                      method("End", &EventLog::End)};
  }

 private:
  void note(std::string_view method) {
    journal->note(label + ":" + std::string(method));
    if (reaction) reaction(method);
  }
};

// A base of its own so that the controller outlives the runtime and the animators' last hooks.
struct ControllerHolder {
  AnimatorController controller;
};

class AnimatorTest : protected ControllerHolder, public test_support::RuntimeFixture {
 protected:
  // Unit (root) / Model (the animator and its event log) / Arm / Hand.
  AnimatorTest() {
    defineWorld("Stage", [this](World& w) {
      unit = &w.createEntity("Unit");
      model = &w.createEntity("Model", unit);
      arm = &w.createEntity("Arm", model);
      hand = &w.createEntity("Hand", arm);
      animator = &model->addComponent<Animator>();
      events = &model->addComponent<EventLog>();
      events->label = "model";
      events->journal = &journal;
      if (prepare) prepare(w);
    });
  }

  AnimatorParameter& addParameter(std::string name, AnimatorParameterType type,
                                  float value = 0.0f) {
    return controller.parameters.emplace_back(AnimatorParameter{std::move(name), type, value});
  }
  AnimatorState& addState(std::string name, float length, bool loop = false) {
    AnimatorState& state = controller.states.emplace_back();
    state.name = std::move(name);
    state.clip.length = length;
    state.loop = loop;
    return state;
  }
  static void addEvent(AnimatorState& state, float time, std::string method) {
    state.clip.events.push_back(ClipEvent{time, std::move(method)});
  }
  AnimatorTransition& addTransition(std::string from, std::string to, float exitTime = -1.0f) {
    AnimatorTransition& t = controller.transitions.emplace_back();
    t.from = std::move(from);
    t.to = std::move(to);
    t.exitTime = exitTime;
    return t;
  }
  static void when(AnimatorTransition& t, std::string parameter,
                   ConditionMode mode = ConditionMode::ifTrue, float threshold = 0.0f) {
    t.conditions.push_back(AnimatorCondition{std::move(parameter), mode, threshold});
  }

  // Links the controller, gives it to the animator and starts the world with a frame of no
  // time, so the steps a test takes are all the animator has played.
  void start() {
    ReadContext context;
    context.report = [](std::string_view pointer, std::string_view message) {
      ADD_FAILURE() << "controller problem at " << pointer << ": " << message;
    };
    controller.link(context);
    runtime.loadWorld("Stage");
    runtime.frame(0.0f);
    animator->setController(&controller);
    journal.take();  // the world's start note
  }

  void step(float seconds, int count = 1) { frames(count, seconds); }

  std::string state() const {
    const AnimatorState* current = animator->currentState();
    return current != nullptr ? current->name : "(none)";
  }

  std::function<void(World&)> prepare;  // adds to the stage before it starts
  Entity* unit = nullptr;
  Entity* model = nullptr;
  Entity* arm = nullptr;
  Entity* hand = nullptr;
  Animator* animator = nullptr;
  EventLog* events = nullptr;
};

}  // namespace engine::animation_test
