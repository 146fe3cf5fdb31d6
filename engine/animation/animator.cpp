#include "engine/animation/animator.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace engine {

AnimatorParameter* Animator::find(std::string_view name, AnimatorParameterType type) {
  for (AnimatorParameter& p : parameters_) {
    if (p.name == name && p.type == type) return &p;
  }
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    log::warn("{}: the animator has no parameter '{}' of that kind; ignored", describe(), name);
  }
  return nullptr;
}

const AnimatorParameter* Animator::find(std::string_view name) const {
  for (const AnimatorParameter& p : parameters_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

void Animator::setTrigger(std::string_view name) {
  if (auto* p = find(name, AnimatorParameterType::trigger)) p->value = 1.0f;
}
void Animator::resetTrigger(std::string_view name) {
  if (auto* p = find(name, AnimatorParameterType::trigger)) p->value = 0.0f;
}
void Animator::setBool(std::string_view name, bool value) {
  if (auto* p = find(name, AnimatorParameterType::boolean)) p->value = value ? 1.0f : 0.0f;
}
void Animator::setFloat(std::string_view name, float value) {
  if (auto* p = find(name, AnimatorParameterType::floating)) p->value = value;
}
void Animator::setInteger(std::string_view name, int value) {
  if (auto* p = find(name, AnimatorParameterType::integer)) p->value = static_cast<float>(value);
}

bool Animator::getBool(std::string_view name) const {
  const auto* p = find(name);
  return p != nullptr && p->value != 0.0f;
}
float Animator::getFloat(std::string_view name) const {
  const auto* p = find(name);
  return p != nullptr ? p->value : 0.0f;
}
int Animator::getInteger(std::string_view name) const {
  const auto* p = find(name);
  return p != nullptr ? static_cast<int>(p->value) : 0;
}

}  // namespace engine
