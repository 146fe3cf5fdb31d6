#pragma once
// Reading one scenario step: its members by name with the types the step kinds expect. A member
// of the wrong type, or a malformed one, is the step's fault and is reported as the step's
// failure (a StepError), never as an exception out of the run.
#include <optional>
#include <stdexcept>
#include <string>

#include <glm/vec3.hpp>

#include "engine/content/codec.hpp"

namespace island {

// What is wrong with how a step is written (not with what the game did).
class StepError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class StepArgs {
 public:
  explicit StepArgs(const engine::Json& step) : step_(&step) {}

  const engine::Json& json() const { return *step_; }
  // The member, or null when the step does not have it.
  const engine::Json* find(const char* name) const;
  bool has(const char* name) const { return find(name) != nullptr; }

  // The member as that type, or the fallback when it is missing; a StepError when it is there
  // but of another type.
  std::string string(const char* name, std::string fallback = {}) const;
  double number(const char* name, double fallback) const;
  int integer(const char* name, int fallback) const;
  bool boolean(const char* name, bool fallback) const;
  // An [x, y, z] member; a StepError when it is missing or not three numbers.
  glm::vec3 point(const char* name) const;

 private:
  const engine::Json* step_;
};

// The part of `value` that a JSON pointer ("/a/0/b") names, or nothing when it leads nowhere
// (a missing member, an index past the end, a member name used on an array). A StepError when
// the text is not a JSON pointer.
std::optional<engine::Json> atPointer(const engine::Json& value, const std::string& pointer);

// The value at the step's optional "pointer" member; null when the pointer leads nowhere, so that
// a step can still expect null there. `nowhere` tells the caller it did.
engine::Json atStepPointer(const StepArgs& args, const engine::Json& value, bool& nowhere);

}  // namespace island
