#pragma once
// Every call from the engine into game code goes through here: an exception is logged with the
// component and the hook it came from, and the frame goes on, as on a real platform.
#include <exception>

#include "engine/core/component.hpp"
#include "engine/core/log.hpp"

namespace engine {

template <class F>
void guarded(const Component& component, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    log::error("{} in {}: {}", hook, component.describe(), e.what());
  } catch (...) {
    log::error("{} in {}: unknown exception", hook, component.describe());
  }
}

}  // namespace engine
