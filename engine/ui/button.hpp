#pragma once
// A pressable element. Code adds and removes click listeners at run time through onClick; content
// lists its own, each naming an entity, a component type on it and a method of that type.
// Authored listeners are called first, in their order, then onClick's.
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

struct ButtonListener {
  Ref<Entity> target;
  std::string component;  // the type's C++ name, as content names types
  std::string method;     // one of the type's listed methods

  static constexpr auto fields() {
    return std::tuple{field("target", &ButtonListener::target),
                      field("component", &ButtonListener::component),
                      field("method", &ButtonListener::method)};
  }
};

class Button : public Selectable {
 public:
  Event<> onClick;

  const std::vector<ButtonListener>& listeners() const { return listeners_; }
  void addListener(ButtonListener listener) { listeners_.push_back(std::move(listener)); }

  static constexpr auto fields() {
    return std::tuple_cat(Selectable::fields(),
                          std::tuple{field("listeners", &Button::listeners_)});
  }

 protected:
  void submit() override;

 private:
  void call(const ButtonListener& listener) const;

  std::vector<ButtonListener> listeners_;
};

}  // namespace engine
