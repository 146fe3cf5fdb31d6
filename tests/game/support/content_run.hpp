#pragma once
// A content folder of a test's own under the temp folder, filled from the authored content and
// test files, then loaded with the game's registry into a runtime that plays world "W". Tests
// that need the real templates and records, rather than hand-built entities, start from here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/content_world_source.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/type_registry.hpp"
#include "engine/core/runtime.hpp"
#include "game/register_types.hpp"

namespace unit_test_support {

class ContentRun {
 public:
  explicit ContentRun(const std::string& prefix)
      : root_(std::filesystem::temp_directory_path() /
              (prefix + std::to_string(std::random_device{}()))) {
    RegisterGameTypes(types_);
  }
  // The runtime goes first: its world's last hooks may still reach the library.
  ~ContentRun() {
    runtime_.reset();
    source_.reset();
    library_.reset();
    std::filesystem::remove_all(root_);
  }
  ContentRun(const ContentRun&) = delete;
  ContentRun& operator=(const ContentRun&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path authored() const { return ISLAND_CONTENT_DIR; }

  void write(const std::filesystem::path& relative, const std::string& text) const {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << text;
  }
  // The files of content/<folder> whose names `wanted` accepts, as they stand in the repository.
  template <class Wanted>
  void copyAuthored(const char* folder, Wanted wanted) const {
    std::filesystem::create_directories(root_ / "content" / folder);
    for (const auto& entry : std::filesystem::directory_iterator(authored() / folder)) {
      const std::string name = entry.path().filename().string();
      if (wanted(name)) std::filesystem::copy_file(entry.path(), root_ / "content" / folder / name);
    }
  }

  // Test types join the game's before the folder is loaded.
  engine::TypeRegistry& types() { return types_; }

  // Loads the folder and runs world "W" through its first frame.
  ::testing::AssertionResult start(float firstFrame, engine::Services services = {}) {
    library_ = std::make_unique<engine::ContentLibrary>(types_);
    if (!library_->load(root_ / "content")) {
      return ::testing::AssertionFailure() << problems();
    }
    source_ = std::make_unique<island::ContentWorldSource>(*library_);
    runtime_ = std::make_unique<engine::Runtime>(*source_, services);
    runtime_->loadWorld("W");
    runtime_->frame(firstFrame);
    return ::testing::AssertionSuccess();
  }

  // A new run of world "W" from the content already loaded, as a relaunch of the app finds it.
  void restart(float firstFrame, engine::Services services = {}) {
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>(*source_, services);
    runtime_->loadWorld("W");
    runtime_->frame(firstFrame);
  }

  engine::Runtime& runtime() { return *runtime_; }
  engine::World& world() { return *runtime_->world(); }
  const engine::ContentLibrary& library() const { return *library_; }

 private:
  std::string problems() const {
    std::string out;
    for (const auto& p : library_->problems()) out += p.text() + "\n";
    return out;
  }

  std::filesystem::path root_;
  engine::TypeRegistry types_;
  std::unique_ptr<engine::ContentLibrary> library_;
  std::unique_ptr<island::ContentWorldSource> source_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace unit_test_support
