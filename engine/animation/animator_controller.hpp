#pragma once
// An animation state machine as content: parameters with their starting values, states that
// play clips, and transitions between them on parameter conditions and exit times. Loaded from
// content/animators/ as a record and shared, read-only, by every animator that plays it.
//
// Transitions switch at once: a transition's duration is read but there is no cross-fade, so the
// source state stops contributing (and firing events) the moment the transition is taken.
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator_parameter.hpp"
#include "engine/animation/named_enum_codec.hpp"
#include "engine/content/config_record.hpp"
#include "engine/content/fields.hpp"

namespace engine {

enum class ConditionMode : int { ifTrue = 0, ifFalse = 1, greater = 2, less = 3, equals = 4 };

inline constexpr EnumName<ConditionMode> kConditionModeNames[] = {
    {"true", ConditionMode::ifTrue},     {"false", ConditionMode::ifFalse},
    {"greater", ConditionMode::greater}, {"less", ConditionMode::less},
    {"equals", ConditionMode::equals},
};

template <>
struct Codec<ConditionMode> : NamedEnumCodec<ConditionMode, kConditionModeNames> {};

// Bools: true/false. Triggers: true (a set trigger, consumed when its transition is taken).
// Floats: greater/less. Ints: equals/greater/less.
struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::ifTrue;
  float threshold = 0.0f;

  int parameterIndex = -1;  // filled by AnimatorController::link; -1 never holds

  static constexpr auto fields() {
    return std::tuple{field("parameter", &AnimatorCondition::parameter),
                      field("mode", &AnimatorCondition::mode),
                      field("threshold", &AnimatorCondition::threshold)};
  }
};

struct AnimatorTransition {
  static constexpr std::string_view kAnyState = "any state";

  std::string from;  // a state's name, or "any state"
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  // Normalised time of the source state (1 = one play of its clip, 2 = two loops) from which the
  // transition may be taken; negative for none.
  float exitTime = -1.0f;
  float duration = 0.0f;  // read for the authored data's sake; switches are instant
  // An any-state transition into the state already playing restarts it only when this is set.
  bool canEnterSelf = false;

  // Filled by AnimatorController::link. A transition whose names did not resolve has to == -1
  // and is never taken.
  int fromIndex = -1;  // kAnyIndex for "any state"
  int toIndex = -1;
  static constexpr int kAnyIndex = -2;

  bool fromAnyState() const { return fromIndex == kAnyIndex; }

  static constexpr auto fields() {
    return std::tuple{field("from", &AnimatorTransition::from),
                      field("to", &AnimatorTransition::to),
                      field("conditions", &AnimatorTransition::conditions),
                      field("exitTime", &AnimatorTransition::exitTime),
                      field("duration", &AnimatorTransition::duration),
                      field("canEnterSelf", &AnimatorTransition::canEnterSelf)};
  }
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1.0f;
  std::string speedParameter;  // a float parameter multiplying speed; empty for none
  bool loop = false;

  // Filled by AnimatorController::link.
  int speedParameterIndex = -1;
  std::size_t firstChannel = 0;  // this state's channels in the controller-wide channel list

  static constexpr auto fields() {
    return std::tuple{field("name", &AnimatorState::name), field("clip", &AnimatorState::clip),
                      field("speed", &AnimatorState::speed),
                      field("speedParameter", &AnimatorState::speedParameter),
                      field("loop", &AnimatorState::loop)};
  }
};

class AnimatorController : public ConfigRecord {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::string entryState;  // empty: the first state
  std::vector<AnimatorTransition> transitions;

  static constexpr auto fields() {
    return std::tuple{field("parameters", &AnimatorController::parameters),
                      field("states", &AnimatorController::states),
                      field("entryState", &AnimatorController::entryState),
                      field("transitions", &AnimatorController::transitions)};
  }

  // Checks the controller and turns its names into indexes, reporting each problem at its place
  // through `context`. What is wrong is left out (a transition to an unknown state is never
  // taken), so a faulty controller still plays. Loading does this; a controller filled in code
  // calls it once when complete. Also puts clip events and keys in time order.
  void link(ReadContext& context);
  // Linked and with at least one state.
  bool playable() const { return linked_ && !states.empty(); }

  int entryIndex() const { return entryIndex_; }
  int stateIndex(std::string_view name) const;
  int parameterIndex(std::string_view name) const;
  // Pose channels of every state together; each state's start at AnimatorState::firstChannel.
  std::size_t channelCount() const { return channelCount_; }
  // Indexes into `transitions`, in their order, of the usable ones from "any state" and of those
  // from the given state (none for an index out of range), so that a step looks only at those.
  const std::vector<std::size_t>& anyStateTransitions() const { return anyStateTransitions_; }
  const std::vector<std::size_t>& transitionsFrom(int state) const;

 private:
  void linkParameters(ReadContext& context);
  void linkStates(ReadContext& context);
  void linkTransitions(ReadContext& context);
  void linkCondition(AnimatorCondition& condition, ReadContext& context) const;

  int entryIndex_ = 0;
  std::size_t channelCount_ = 0;
  std::vector<std::size_t> anyStateTransitions_;
  std::vector<std::vector<std::size_t>> transitionsFrom_;
  bool linked_ = false;
};

// Content loads a controller through this (it is preferred over the generic reader for this
// type), so every controller in content is checked and linked as it is read.
void fromJson(const Json& object, AnimatorController& controller, ReadContext& context);

}  // namespace engine
