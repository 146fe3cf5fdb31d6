#pragma once
// A runtime over worlds built by hand, with a journal every world's recorders write to.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/component_type_maker.hpp"
#include "engine/core/runtime.hpp"
#include "log_capture.hpp"
#include "recorder.hpp"

namespace engine::test_support {

// Worlds by name, each filled by a function.
class ScriptedWorlds : public WorldSource {
 public:
  using Builder = std::function<void(World&)>;

  void add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
  bool has(std::string_view name) const override { return builders_.find(name) != builders_.end(); }
  void build(std::string_view name, World& world) override { builders_.find(name)->second(world); }

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

class RuntimeFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.25f;  // exact in binary, so game time sums have no error

  RuntimeFixture() {
    // One fixed step per frame keeps journals short and readable.
    runtime.time().setFixedDeltaTime(kFrame);
    runtime.onWorldStarted = [this](World& world) {
      journal.note("[" + world.name() + " started]");
    };
  }

  // Each world holds what the test builds, then the journal's installer. Made last, the installer
  // still has to bind before any earlier component is injected.
  void defineWorld(std::string name, ScriptedWorlds::Builder builder) {
    worlds.add(std::move(name), [this, builder = std::move(builder)](World& world) {
      builder(world);
      world.createEntity("Installer").addComponent<JournalInstaller>().journal = &journal;
    });
  }

  // Loads the world and runs its first frame.
  World& load(std::string name) {
    runtime.loadWorld(std::move(name));
    runtime.frame(kFrame);
    return *runtime.world();
  }

  void frames(int count, float seconds = kFrame) {
    for (int i = 0; i < count; ++i) runtime.frame(seconds);
  }

  World& world() { return *runtime.world(); }
  Entity& entity(std::string_view path) {
    Entity* found = world().findEntity(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  template <class T = Recorder>
  T& component(std::string_view path) {
    T* found = entity(path).getComponent<T>();
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }

  LogCapture log;
  Journal journal;
  ScriptedWorlds worlds;
  Runtime runtime{worlds, Services{}};
};

}  // namespace engine::test_support
