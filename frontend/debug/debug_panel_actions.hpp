#pragma once
// What the debug panel's buttons do; the app fills these in.
#include <functional>

namespace frontend {

struct DebugActions {
  std::function<void()> reloadWorld;
  std::function<void()> clearSavedData;
};

}  // namespace frontend
