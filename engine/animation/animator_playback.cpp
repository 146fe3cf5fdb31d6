// How an animator plays its controller over one step of time. Transitions are checked before
// and after every stretch of play; a stretch ends early at the exit time of a transition that
// is ready, so a large step plays the old state up to that point (firing its events there,
// including those at the clip's end), switches, and spends the rest in the new state.
#include <algorithm>
#include <limits>

#include "engine/animation/animation_world.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/error_policy.hpp"
#include "engine/core/guarded.hpp"

namespace engine {

namespace {

// Transitions and stretches of play in one step; far above what any real controller needs.
constexpr int kMaxSegmentsPerStep = 64;

Entity* findDescendant(Entity& root, std::string_view path) {
  Entity* current = &root;
  while (current != nullptr && !path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    Entity* next = nullptr;
    for (std::size_t i = 0; i < current->childCount(); ++i) {
      Entity* child = current->child(i);
      if (child->name() == part && !child->destroyPending()) {
        next = child;
        break;
      }
    }
    current = next;
  }
  return current == &root ? nullptr : current;
}

}  // namespace

void Animator::advance(float seconds) {
  if (seconds <= 0.0f || state_ < 0) return;
  if (!targetsResolved_) resolveChannelTargets();
  const std::uint32_t generation = generation_;
  double budget = seconds;
  int transitions = 0;
  for (int segment = 0; segment < kMaxSegmentsPerStep; ++segment) {
    if (const AnimatorTransition* transition = dueTransition()) {
      if (++transitions > kMaxTransitionsPerStep) break;
      take(*transition);
      continue;
    }
    if (budget <= 0.0) break;
    const AnimatorState& state = boundController_->states[static_cast<std::size_t>(state_)];
    const double speed = stateSpeed(state);
    double target = playedOn(stateTime_, budget, speed);
    double used = budget;
    const double exitAt = nextExitPoint();
    if (exitAt < target) {
      used = (exitAt - stateTime_) / speed;
      target = exitAt;
    }
    // An event handler switched the animator off, deactivated it or gave it a new controller.
    if (!playTo(state, target, generation)) return;
    budget -= used;
  }
  applyPose();
  if (phase_ != nullptr && idle()) {
    const AnimatorState& state = boundController_->states[static_cast<std::size_t>(state_)];
    phase_->sleep(*this, stateTime_, stateSpeed(state),
                  updateMode_ == AnimatorUpdateMode::unscaled);
  }
}

bool Animator::idle() const {
  if (state_ < 0 || entered_) return false;
  const AnimatorState& state = boundController_->states[static_cast<std::size_t>(state_)];
  const AnimationClip& clip = state.clip;
  // A pose is put back every step, over whatever else moved those children meanwhile.
  if (!clip.channels.empty()) return false;
  if (applyRootMotion_ && (clip.rootMotion != glm::vec3(0.0f) || !clip.rootMotionKeys.empty())) {
    return false;
  }
  // Events of a looping clip come back every loop; those of one that does not loop, once.
  const bool eventsRecur = state.loop && clip.length > 0.0f;
  for (const ClipEvent& event : clip.events) {
    if (eventsRecur || static_cast<double>(event.time) > stateTime_) return false;
  }
  // One whose conditions hold is taken now or at its exit time; the others wait for a parameter.
  return !anyLeaving([this](const AnimatorTransition& t) { return conditionsHold(t); });
}

bool Animator::mayLeave(const AnimatorTransition& t) const {
  if (t.toIndex < 0) return false;
  if (t.fromAnyState()) return t.toIndex != state_ || t.canEnterSelf;
  return t.fromIndex == state_;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    if (c.parameterIndex < 0) return false;
    const float value = parameters_[static_cast<std::size_t>(c.parameterIndex)].value;
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::ifTrue:
        holds = value != 0.0f;
        break;
      case ConditionMode::ifFalse:
        holds = value == 0.0f;
        break;
      case ConditionMode::greater:
        holds = value > c.threshold;
        break;
      case ConditionMode::less:
        holds = value < c.threshold;
        break;
      case ConditionMode::equals:
        holds = value == c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

double Animator::exitPoint(const AnimatorTransition& t) const {
  const AnimatorState& state = boundController_->states[static_cast<std::size_t>(state_)];
  return static_cast<double>(t.exitTime) * static_cast<double>(state.clip.length);
}

// Any-state transitions first, then the current state's, each in authored order.
const AnimatorTransition* Animator::dueTransition() const {
  const AnimatorTransition* due = nullptr;
  // "Any state" transitions first, then the state's own, each in the controller's order.
  anyLeaving([&](const AnimatorTransition& t) {
    // An exit time counts only once the state has played, so its events at 0 are not skipped.
    if (t.exitTime >= 0.0f && (entered_ || stateTime_ < exitPoint(t))) return false;
    if (!conditionsHold(t)) return false;
    due = &t;
    return true;
  });
  return due;
}

double Animator::nextExitPoint() const {
  double nearest = std::numeric_limits<double>::infinity();
  anyLeaving([&](const AnimatorTransition& t) {
    if (t.exitTime < 0.0f || !conditionsHold(t)) return false;
    const double point = exitPoint(t);
    if (point > stateTime_ || (entered_ && point == stateTime_)) nearest = std::min(nearest, point);
    return false;
  });
  return nearest;
}

double Animator::stateSpeed(const AnimatorState& state) const {
  double speed = state.speed;
  if (state.speedParameterIndex >= 0) {
    speed *= parameters_[static_cast<std::size_t>(state.speedParameterIndex)].value;
  }
  return speed > 0.0 ? speed : 0.0;  // no playing backwards
}

void Animator::take(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    AnimatorParameter& p = parameters_[static_cast<std::size_t>(c.parameterIndex)];
    if (p.type == AnimatorParameterType::trigger) p.value = 0.0f;
  }
  state_ = t.toIndex;
  stateTime_ = 0.0;
  entered_ = true;
}

bool Animator::playTo(const AnimatorState& state, double target, std::uint32_t generation) {
  const double from = stateTime_;
  const bool includeFrom = entered_;
  entered_ = false;
  double moved = from;
  bool live = true;
  forEachPassedEvent(state.clip, state.loop, from, target, includeFrom,
                     [&](double when, const ClipEvent& event) {
                       // Root motion up to the event first: a handler may switch it off and put
                       // the model back (the end of a death).
                       moveRoot(state, moved, when);
                       moved = when;
                       stateTime_ = when;
                       sendEvent(event.method);
                       live = generation == generation_ && isActiveAndEnabled();
                       return live;
                     });
  if (!live) return false;
  moveRoot(state, moved, target);
  stateTime_ = target;
  return true;
}

void Animator::moveRoot(const AnimatorState& state, double from, double to) {
  if (!applyRootMotion_) return;
  const glm::vec3 delta = rootMotionBetween(state.clip, state.loop, from, to);
  if (delta == glm::vec3(0.0f)) return;
  Transform& own = transform();
  own.setPosition(own.position() + own.rotation() * delta);
}

void Animator::sendEvent(const std::string& method) {
  const auto& components = entity().components();
  const std::size_t count = components.size();
  bool received = false;
  // By index: a handler may add components; those hear from the next event on.
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    Component& receiver = *components[i];
    guarded(receiver, "animation event",
            [&] { received = receiver.type().invoke(receiver, method) || received; });
  }
  if (received || std::find(unreceivedEvents_.begin(), unreceivedEvents_.end(), method) !=
                      unreceivedEvents_.end()) {
    return;
  }
  unreceivedEvents_.push_back(method);
  reportBadData(describe(), "no component of the entity has a method '{}' for the clip event",
                method);
}

void Animator::resolveChannelTargets() {
  targetsResolved_ = true;
  channelTargets_.assign(boundController_->channelCount(), nullptr);
  for (const AnimatorState& state : boundController_->states) {
    for (std::size_t c = 0; c < state.clip.channels.size(); ++c) {
      const PoseChannel& channel = state.clip.channels[c];
      Entity* target = findDescendant(entity(), channel.path);
      if (target != nullptr) {
        channelTargets_[state.firstChannel + c] = &target->transform();
      } else if (!warnedMissingChannel_ && !channel.path.empty()) {
        warnedMissingChannel_ = true;
        reportBadData(describe(),
                      "state '{}' poses '{}', which is not a child of the animator's entity",
                      state.name, channel.path);
      }
    }
  }
}

void Animator::applyPose() {
  const AnimatorState& state = boundController_->states[static_cast<std::size_t>(state_)];
  if (state.clip.channels.empty()) return;
  const float time = clipTime(state.clip, state.loop, stateTime_);
  for (std::size_t c = 0; c < state.clip.channels.size(); ++c) {
    const PoseChannel& channel = state.clip.channels[c];
    Transform* target = channelTargets_[state.firstChannel + c].get();
    if (target == nullptr || channel.keys.empty()) continue;
    const glm::vec3 value = sampleKeys(channel.keys, time);
    switch (channel.property) {
      case PoseProperty::localPosition:
        target->setLocalPosition(value);
        break;
      case PoseProperty::localRotation:
        target->setLocalEulerAngles(value);
        break;
      case PoseProperty::localScale:
        target->setLocalScale(value);
        break;
    }
  }
}

}  // namespace engine
