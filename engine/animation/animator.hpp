#pragma once
// An animation state machine's parameters: bools, floats, ints and triggers set by game code and
// read by the controller. A name the controller lacks is ignored with one warning.
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"

namespace engine {

enum class AnimatorParameterType : int { boolean = 0, floating = 1, integer = 2, trigger = 3 };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::boolean;
  float value = 0.0f;  // bools and triggers as 0/1, ints as whole numbers

  static constexpr auto fields() {
    return std::tuple{field("name", &AnimatorParameter::name),
                      field("type", &AnimatorParameter::type),
                      field("value", &AnimatorParameter::value)};
  }
};

class Animator : public Component {
 public:
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  void setBool(std::string_view name, bool value);
  void setFloat(std::string_view name, float value);
  void setInteger(std::string_view name, int value);

  bool getBool(std::string_view name) const;
  float getFloat(std::string_view name) const;
  int getInteger(std::string_view name) const;
  bool triggerSet(std::string_view name) const { return getBool(name); }

  std::size_t parameterCount() const { return parameters_.size(); }
  const AnimatorParameter& parameter(std::size_t index) const { return parameters_.at(index); }
  void addParameter(AnimatorParameter parameter) { parameters_.push_back(std::move(parameter)); }

  static constexpr auto fields() { return std::tuple{field("parameters", &Animator::parameters_)}; }

 private:
  AnimatorParameter* find(std::string_view name, AnimatorParameterType type);
  const AnimatorParameter* find(std::string_view name) const;

  std::vector<AnimatorParameter> parameters_;
  std::vector<std::string> warned_;
};

}  // namespace engine
