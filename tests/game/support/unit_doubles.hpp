#pragma once
// Smallest concrete pieces of a unit for tests: a configuration record, a main component that
// counts its deaths, and a listener that writes the unit's state broadcasts to a journal.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "game/core/enums.hpp"
#include "game/units/base_object_config_so.hpp"
#include "game/units/main.hpp"

namespace unit_test_support {

// One list of lines for broadcasts and deaths alike, so a test sees their order.
struct Journal {
  std::vector<std::string> lines;

  // The lines so far; the journal starts over.
  std::vector<std::string> take() { return std::exchange(lines, {}); }
  void note(std::string_view line) { lines.emplace_back(line); }
};

class TestConfig : public BaseObjectConfigSO {};

// Writes "Die()" for each death.
class TestMain : public BaseUnitComponent::Main {
 public:
  Journal* journal = nullptr;
  int dies = 0;

  void Die() override {
    ++dies;
    if (journal != nullptr) journal->note("Die()");
  }

  void setParts(const std::vector<engine::Entity*>& parts) {
    _scriptOnObjects.assign(parts.begin(), parts.end());
  }
};

// Listens the way role components do, subscribing on enable; placed before the main component
// on the same entity it hears the broadcast of the unit's own activation. Writes state names.
class StateRecorder : public engine::Component {
 public:
  engine::Ref<BaseUnitComponent::Main> unit;
  Journal* journal = nullptr;

  void OnState(TypeState state) {
    if (journal != nullptr) journal->note(ToName(state));
  }

 protected:
  void onEnable() override {
    if (unit) unit->onState.subscribe(this, &StateRecorder::OnState);
  }
  void onDisable() override {
    if (unit) unit->onState.unsubscribe(this, &StateRecorder::OnState);
  }
};

}  // namespace unit_test_support
