/*
 * Lifelines are made on first request; the last of the object and its Refs frees them.
 */
#include "engine/core/ref.hpp"

namespace engine {

Object::~Object() {
  if (lifeline_ == nullptr) return;
  lifeline_->target = nullptr;
  if (lifeline_->refs == 0) delete lifeline_;
}

Lifeline* Object::lifeline() {
  if (lifeline_ == nullptr) lifeline_ = new Lifeline{this, 0};
  return lifeline_;
}

}  // namespace engine
