/*
 * Checks a controller and turns the names inside it into indexes, so that playback follows
 * integers instead of comparing strings. Parameters are linked first, then states, then
 * transitions, since a state looks up its speed parameter and a transition looks up both states
 * and parameters. A problem is reported through the context and the pass carries on, leaving an
 * index at -1 or a repaired value that playback can cope with. The last pass sorts the usable
 * transitions into lists by source state, which is what an animator walks at each step.
 */
#include "engine/animation/animator_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/codec.hpp"

namespace engine {

namespace {

// Strictly less, as sorting requires. Used with stable_sort, it leaves entries with equal times in
// their authored order.
constexpr auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };

const char* typeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::boolean:
      return "bool";
    case AnimatorParameterType::floating:
      return "float";
    case AnimatorParameterType::integer:
      return "int";
    case AnimatorParameterType::trigger:
      return "trigger";
  }
  // Reached only by a value outside the enumeration, since each named type returns above.
  return "unknown";
}

// Decides which tests a type accepts; modesFor words the same table for the error message, so
// change the two together.
bool modeFits(AnimatorParameterType type, ConditionMode mode) {
  switch (type) {
    case AnimatorParameterType::boolean:
      return mode == ConditionMode::ifTrue || mode == ConditionMode::ifFalse;
    case AnimatorParameterType::trigger:
      return mode == ConditionMode::ifTrue;
    case AnimatorParameterType::floating:
      return mode == ConditionMode::greater || mode == ConditionMode::less;
    case AnimatorParameterType::integer:
      return mode == ConditionMode::equals || mode == ConditionMode::greater ||
             mode == ConditionMode::less;
  }
  return false;
}

const char* modesFor(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::boolean:
      return "\"true\" or \"false\"";
    case AnimatorParameterType::trigger:
      return "\"true\"";
    case AnimatorParameterType::floating:
      return "\"greater\" or \"less\"";
    case AnimatorParameterType::integer:
      return "\"equals\", \"greater\" or \"less\"";
  }
  return "";
}

}  // namespace

// Returns the first match, so a later state with the same name can't be reached by name.
// linkStates relies on this to detect duplicates.
int AnimatorController::stateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void AnimatorController::link(ReadContext& context) {
  linkParameters(context);
  linkStates(context);
  linkTransitions(context);
  // Set even when problems were reported: playable() then asks only for at least one state, and
  // the faulty pieces stay inert.
  linked_ = true;
}

void AnimatorController::linkParameters(ReadContext& context) {
  PointerStep list(context, "parameters");
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    PointerStep at(context, i);
    AnimatorParameter& p = parameters[i];
    PointerStep name(context, "name");
    if (p.name.empty()) context.problem("every parameter needs a name");
    // The lookup gives the first holder of a name, so among "a", "b", "a" the third entry gets 0
    // instead of 2 and is reported, while the first is not.
    if (parameterIndex(p.name) != static_cast<int>(i)) {
      context.problem("another parameter is already named '" + p.name + "'");
    }
    // Bools and triggers are read as set or not; keep them 0 or 1 so the rest can trust it.
    if (p.type == AnimatorParameterType::boolean || p.type == AnimatorParameterType::trigger) {
      p.value = p.value != 0.0f ? 1.0f : 0.0f;
    } else if (p.type == AnimatorParameterType::integer) {
      // Drops the fraction toward zero without a report: 2.7 becomes 2 and -2.7 becomes -2.
      p.value = std::trunc(p.value);
    }
  }
}

void AnimatorController::linkStates(ReadContext& context) {
  // Restarted here because it is a running total; linking again would otherwise add to the old
  // count.
  channelCount_ = 0;
  {
    PointerStep list(context, "states");
    for (std::size_t i = 0; i < states.size(); ++i) {
      PointerStep at(context, i);
      AnimatorState& state = states[i];
      // "any state" is reserved: linkTransitions reads it in a transition's "from" as the wildcard
      // before looking at state names.
      if (state.name.empty() || state.name == AnimatorTransition::kAnyState) {
        PointerStep name(context, "name");
        context.problem("every state needs a name other than \"any state\"");
      } else if (stateIndex(state.name) != static_cast<int>(i)) {
        PointerStep name(context, "name");
        context.problem("another state is already named '" + state.name + "'");
      }
      // Stays -1 when the field is empty or the lookup fails, and stateSpeed then uses the state's
      // own speed alone.
      state.speedParameterIndex = -1;
      if (!state.speedParameter.empty()) {
        PointerStep speed(context, "speedParameter");
        const int index = parameterIndex(state.speedParameter);
        if (index < 0 || parameters[index].type != AnimatorParameterType::floating) {
          context.problem("'" + state.speedParameter +
                          "' is not a float parameter of this "
                          "controller; add it to \"parameters\" or clear the field");
        } else {
          state.speedParameterIndex = index;
        }
      }
      AnimationClip& clip = state.clip;
      PointerStep clipStep(context, "clip");
      if (clip.length < 0.0f) {
        PointerStep length(context, "length");
        context.problem("a clip's length cannot be negative; it is played as 0");
        // Repaired before the events are checked, so in such a clip only an event at time 0 is
        // within range.
        clip.length = 0.0f;
      }
      std::stable_sort(clip.events.begin(), clip.events.end(), byTime);
      std::stable_sort(clip.rootMotionKeys.begin(), clip.rootMotionKeys.end(), byTime);
      {
        PointerStep events(context, "events");
        for (std::size_t e = 0; e < clip.events.size(); ++e) {
          const ClipEvent& event = clip.events[e];
          // Both ends count: a clip of length 2 accepts events at 0 and at 2.
          if (event.time >= 0.0f && event.time <= clip.length && !event.method.empty()) continue;
          PointerStep at(context, e);
          context.problem(event.method.empty()
                              ? "an event needs the name of a method to call"
                              : "an event's time must lie within the clip, from 0 to its length");
        }
      }
      // Each state's channels take a consecutive block of the shared list. States with 2, 0 and 3
      // channels start at 0, 2 and 2, and the total is 5. The animator sizes its targets by that
      // total and finds one at firstChannel plus the channel's place in the clip.
      state.firstChannel = channelCount_;
      channelCount_ += clip.channels.size();
      PointerStep channels(context, "channels");
      for (std::size_t c = 0; c < clip.channels.size(); ++c) {
        PoseChannel& channel = clip.channels[c];
        std::stable_sort(channel.keys.begin(), channel.keys.end(), byTime);
        if (channel.path.empty()) {
          PointerStep at(context, c);
          PointerStep path(context, "path");
          context.problem(
              "a pose channel moves a child entity: name it by its path from the "
              "animator's entity (the entity itself moves only by root motion)");
        }
      }
    }
  }
  // The fallback for an empty or unknown entry name.
  entryIndex_ = 0;
  if (!entryState.empty()) {
    const int index = stateIndex(entryState);
    if (index < 0) {
      PointerStep entry(context, "entryState");
      context.problem("there is no state named '" + entryState + "'; the first state is used");
    } else {
      entryIndex_ = index;
    }
  }
  if (states.empty()) {
    PointerStep list(context, "states");
    context.problem("a controller needs at least one state");
  }
}

// Every early return leaves the index at -1, which conditionsHold treats as not holding, so one
// bad condition keeps its whole transition from being taken.
void AnimatorController::linkCondition(AnimatorCondition& condition, ReadContext& context) const {
  condition.parameterIndex = -1;
  const int index = parameterIndex(condition.parameter);
  if (index < 0) {
    PointerStep name(context, "parameter");
    context.problem("there is no parameter named '" + condition.parameter + "'");
    return;
  }
  const AnimatorParameter& parameter = parameters[index];
  if (!modeFits(parameter.type, condition.mode)) {
    PointerStep mode(context, "mode");
    context.problem(std::string("a ") + typeName(parameter.type) + " parameter is tested with " +
                    modesFor(parameter.type));
    return;
  }
  // A threshold of 3 passes and 2.5 does not; "equals" 2.5 could never hold for a whole number.
  if (parameter.type == AnimatorParameterType::integer &&
      std::trunc(condition.threshold) != condition.threshold) {
    PointerStep threshold(context, "threshold");
    context.problem("an int parameter is compared with a whole number");
    return;
  }
  condition.parameterIndex = index;
}

void AnimatorController::linkTransitions(ReadContext& context) {
  PointerStep list(context, "transitions");
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    PointerStep at(context, i);
    AnimatorTransition& t = transitions[i];
    // The wildcard's index is -2, so the test for exactly -1 below catches only unknown names.
    t.fromIndex = t.from == AnimatorTransition::kAnyState ? AnimatorTransition::kAnyIndex
                                                          : stateIndex(t.from);
    t.toIndex = stateIndex(t.to);
    bool usable = true;
    if (t.fromIndex == -1) {
      PointerStep from(context, "from");
      context.problem("there is no state named '" + t.from +
                      "' (write \"any state\" for a "
                      "transition from every state)");
      usable = false;
    }
    if (t.toIndex < 0) {
      PointerStep to(context, "to");
      context.problem("there is no state named '" + t.to + "'");
      usable = false;
    }
    // An exit time of 0 counts as one; only a negative value means none.
    if (t.conditions.empty() && t.exitTime < 0.0f) {
      // It would hold at every check and leave its state the moment it was entered.
      context.problem("a transition needs a condition or an exit time");
      usable = false;
    }
    // Conditions are linked even for a transition already found unusable, so their problems are
    // reported in the same pass.
    PointerStep conditions(context, "conditions");
    for (std::size_t c = 0; c < t.conditions.size(); ++c) {
      PointerStep condition(context, c);
      linkCondition(t.conditions[c], context);
    }
    // Cleared even if the target itself resolved, because a negative target is the one mark that
    // the loop below and mayLeave check.
    if (!usable) t.toIndex = -1;
  }
  // Going through the transitions in ascending order keeps the authored order, which decides
  // priority. With 0 from A, 1 from any state and 2 from A, the lists are {1} and {0, 2}, and
  // dueTransition tries 1, 0, 2.
  anyStateTransitions_.clear();
  transitionsFrom_.assign(states.size(), {});
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    if (t.toIndex < 0) continue;
    if (t.fromAnyState()) {
      anyStateTransitions_.push_back(i);
    } else if (t.fromIndex >= 0) {
      transitionsFrom_[static_cast<std::size_t>(t.fromIndex)].push_back(i);
    }
  }
}

const std::vector<std::size_t>& AnimatorController::transitionsFrom(int state) const {
  // Static because a reference to it is returned and must outlive the call.
  static const std::vector<std::size_t> kNone;
  // The sign is tested before the cast, which would turn -1 into a huge index. Before linking the
  // outer list is empty, so every state yields none.
  if (state < 0 || static_cast<std::size_t>(state) >= transitionsFrom_.size()) return kNone;
  return transitionsFrom_[static_cast<std::size_t>(state)];
}

void fromJson(const Json& object, AnimatorController& controller, ReadContext& context) {
  // The explicit template argument selects the generic reader; a plain call would pick this
  // overload again and recurse without end.
  fromJson<AnimatorController>(object, controller, context);
  controller.link(context);
}

}  // namespace engine
