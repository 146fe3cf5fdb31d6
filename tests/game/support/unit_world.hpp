#pragma once
// A runtime around one world built by hand, so unit tests go through the real start and frame
// order instead of calling component hooks themselves.
#include <gtest/gtest.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/runtime.hpp"

namespace unit_test_support {

class HandBuiltWorld : public engine::WorldSource {
 public:
  using Builder = std::function<void(engine::World&)>;
  static constexpr std::string_view kName = "HandBuilt";

  void setBuilder(Builder builder) { builder_ = std::move(builder); }
  bool has(std::string_view name) const override { return name == kName; }
  void build(std::string_view, engine::World& world) override {
    if (builder_) builder_(world);
  }

 private:
  Builder builder_;
};

// Keeps the engine's routine log lines out of the test output for as long as it lives.
class QuietLog {
 public:
  QuietLog() : previous_(spdlog::default_logger()) {
    spdlog::set_default_logger(
        std::make_shared<spdlog::logger>("quiet", std::make_shared<spdlog::sinks::null_sink_st>()));
  }
  ~QuietLog() { spdlog::set_default_logger(previous_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  std::shared_ptr<spdlog::logger> previous_;
};

class UnitWorldTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.25f;

  UnitWorldTest() { runtime_.emplace(source_, engine::Services{}); }

  // The world goes before the test's own members do, so no hook of a component running during
  // teardown can reach a journal or configuration the test already destroyed.
  void TearDown() override { runtime_.reset(); }

  // Builds the world, starts it and runs its first frame: start hooks have run on return.
  engine::World& startWorld(HandBuiltWorld::Builder build = {}) {
    source_.setBuilder(std::move(build));
    runtime_->loadWorld(std::string(HandBuiltWorld::kName));
    runtime_->frame(kFrame);
    return world();
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) runtime_->frame(kFrame);
  }

  engine::World& world() { return *runtime_->world(); }

 private:
  QuietLog quiet_;
  HandBuiltWorld source_;
  std::optional<engine::Runtime> runtime_;
};

}  // namespace unit_test_support
