#pragma once
// A component that writes every hook the engine calls on it to a shared journal, so one list of
// lines shows exactly who was called in what order.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/component.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/di/container.hpp"

namespace engine::test_support {

struct Journal {
  std::vector<std::string> lines;

  // The lines so far; the journal starts over.
  std::vector<std::string> take() { return std::exchange(lines, {}); }
  void note(std::string line) { lines.push_back(std::move(line)); }
};

// Writes "label:hook". The journal is injected, so copies made from templates or content find it
// like any other dependency.
class Recorder : public Component {
 public:
  std::string label;
  int priority = 0;
  int lateOrder = 0;
  // Update, late update and fixed update run every frame; most tests do not want them listed.
  bool recordFrameHooks = false;
  // Runs after a hook is written down, to make the component act from inside that hook.
  std::function<void(std::string_view hook)> reaction;
  Journal* journal = nullptr;

  static constexpr auto fields() {
    return std::tuple{field("label", &Recorder::label), injected("journal", &Recorder::journal)};
  }

  int creationPriority() const override { return priority; }
  int lateUpdateOrder() const override { return lateOrder; }

 protected:
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void update() override { frameHook("update"); }
  void lateUpdate() override { frameHook("lateUpdate"); }
  void fixedUpdate() override { frameHook("fixedUpdate"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onAppPause(bool paused) override { note(paused ? "appPause(true)" : "appPause(false)"); }
  void onAppFocus(bool focused) override { note(focused ? "appFocus(true)" : "appFocus(false)"); }

  void note(std::string_view hook) {
    if (journal != nullptr) journal->note(label + ":" + std::string(hook));
    if (reaction) reaction(hook);
  }

 private:
  void frameHook(std::string_view hook) {
    if (recordFrameHooks) {
      note(hook);
    } else if (reaction) {
      reaction(hook);
    }
  }
};

// Adds a recorder labelled with the entity's name, or with `label` when several share an entity.
template <class T = Recorder>
T& addRecorder(Entity& entity, std::string label = {}) {
  auto recorder = std::make_unique<T>();
  recorder->label = label.empty() ? entity.name() : std::move(label);
  // Injection happens when a world starts. In a running world the creation hooks run inside
  // addComponent, so the recorder brings the journal along to write them down.
  recorder->journal = entity.world().container().template resolve<Journal>();
  T& added = *recorder;
  entity.addComponent(std::move(recorder), componentTypeOf<T>());
  return added;
}

// Binds the test's journal when a world starts, as the game's installers bind its managers.
class JournalInstaller : public Component, public Installer {
 public:
  Journal* journal = nullptr;
  void installBindings(Container& container) override { container.bind<Journal>(journal); }
};

}  // namespace engine::test_support
